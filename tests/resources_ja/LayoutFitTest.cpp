/*
 * Measures texts with the font metrics of live widgets and compares the room they need with the
 * size each widget really got. Each test runs once with the editor's own resources and once with
 * the Japanese library, builds a ribbon or a dialog, measures it and finally expects the fixture's
 * list of misfits to be empty. CheckRibbon needs a shown window whose events have been processed,
 * since it passes over invisible elements, whereas CheckDialog works from geometry and hidden
 * flags and also looks for texts that run into a neighbour.
 */
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "JapaneseLibrary.h"
#include "QtPrinters.h"
#include "ScriptedPrompter.h"
#include "app/AboutDlg.h"
#include "app/LanguageLibrary.h"
#include "dialogs/DetailDlg.h"
#include "platform/ribbon/RibbonApplicationButton.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonPanel.h"
#include "resources/CommandIds.h"

namespace {

// Every text of the ribbon and of both dialogs, in each language with the font
// the editor uses for it, must fit the control that shows it: a text wider or
// taller than its control is cut off on screen, and a text that runs into
// another control is overdrawn.
class LayoutFitTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            m_pJapanese = CLanguageLibrary::Load(QFileInfo(QStringLiteral(FABRINO_JA_LIBRARY)).absolutePath());
            ASSERT_NE(m_pJapanese, nullptr);
        }
    }
    // The pointer stays null in the English run, and that alone selects the editor's own module
    // here.
    ResourceModule Resources() const { return m_pJapanese ? m_pJapanese->Resources() : ResourceModule::Editor(); }

    // What does not fit, one line each.
    std::vector<std::string> misfits;

    // Misfits are collected rather than reported at once, so that one run names them all instead
    // of stopping at the first.
    void Misfit(const QWidget* widget, const QString& text, const QString& what)
    {
        misfits.push_back((what + QStringLiteral(" \"") + text + QStringLiteral("\" in ") +
                           QString::fromLatin1(widget->metaObject()->className()) +
                           QStringLiteral(" %1x%2").arg(widget->width()).arg(widget->height()))
                              .toStdString());
    }
    // A text that needs exactly the room there is fits. Width and height are judged apart, so one
    // text can add two lines, and a caller passes 0 for a dimension it does not want judged.
    void ExpectFits(const QWidget* widget, const QString& text, QSize needed, QSize room)
    {
        if (needed.width() > room.width())
            Misfit(widget, text, QStringLiteral("too wide (%1 > %2)").arg(needed.width()).arg(room.width()));
        if (needed.height() > room.height())
            Misfit(widget, text, QStringLiteral("too tall (%1 > %2)").arg(needed.height()).arg(room.height()));
    }

    void CheckRibbon(const CRibbonBar& ribbon);
    void CheckDialog(const QDialog& dialog);

private:
    // Owned by the fixture, so the library outlives the ribbons and dialogs a test body creates
    // from its resources.
    std::unique_ptr<CLanguageLibrary> m_pJapanese;
};

int Advance(const QWidget* widget, const QString& text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

void LayoutFitTest::CheckRibbon(const CRibbonBar& ribbon)
{
    const auto* application = ribbon.ApplicationButton();
    ExpectFits(application, application->accessibleName(),
               {Advance(application, application->accessibleName()), application->fontMetrics().height()},
               application->size());
    // The tabs have 14 pixels of padding at each side.
    const QTabBar* tabs = ribbon.TabBar();
    // The padding of both sides counts towards the width: a text of 50 pixels needs a tab of 78.
    for (int i = 0; i < tabs->count(); ++i)
        ExpectFits(tabs, tabs->tabText(i), {Advance(tabs, tabs->tabText(i)) + 28, tabs->fontMetrics().height()},
                   tabs->tabRect(i).size());
    for (const CRibbonPanel* panel : ribbon.findChildren<CRibbonPanel*>()) {
        // A collapsed panel is passed over. For the others only the title's width is judged, with
        // 2 pixels to spare.
        if (panel->isVisible() && panel->GetForm() != CRibbonPanel::Form::Collapsed)
            ExpectFits(panel, panel->Title(), {Advance(panel, panel->Title()) + 2, 0}, panel->size());
    }
    for (const CRibbonButton* button : ribbon.findChildren<CRibbonButton*>()) {
        if (!button->isVisible())
            continue;
        // The form's own room for its text, and the text itself measured afresh.
        ExpectFits(button, button->SmallText(), button->SizeFor(button->GetForm()), button->size());
        // The wrapped lines are measured one by one for width, with 8 pixels added to each; their
        // height is judged once for all of them below.
        if (button->GetForm() == CRibbonButton::Form::Large) {
            for (const QString& line : button->LargeLines())
                ExpectFits(button, line, {Advance(button, line) + 8, 0}, button->size());
            // The text starts at 39, so two lines of 16 pixels need a button 71 high.
            const int textTop = 4 + 32 + 3;
            ExpectFits(button, button->SmallText(),
                       {0, textTop + int(button->LargeLines().size()) * button->fontMetrics().height()}, button->size());
        } else if (button->GetForm() == CRibbonButton::Form::Small) {
            // The text starts after 3 + 16 + 4 = 23 pixels, so a text of 60 needs a width of 83.
            ExpectFits(button, button->SmallText(),
                       {3 + 16 + 4 + Advance(button, button->SmallText()), button->fontMetrics().height()},
                       button->size());
        }
    }
    for (const QLabel* label : ribbon.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            ExpectFits(label, label->text(), label->sizeHint(), label->size());
}

// The rectangle a control's text takes, in the dialog.
QRect TextRect(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    // A group box's title is taken to start one average character in from the left edge and to be
    // 4 pixels wider than its text. Only this strip counts as text, not the whole frame.
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return QRect(box->pos() + QPoint(metrics.averageCharWidth(), 0),
                     QSize(metrics.horizontalAdvance(box->title()) + 4, metrics.height()));
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return QRect(label->pos(), QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget))
        return QRect(radio->pos(), radio->sizeHint());
    // Other widgets give an empty rectangle, which makes the overlap check in CheckDialog skip
    // them as a source of text. They still count as something a text can run into.
    return {};
}

void LayoutFitTest::CheckDialog(const QDialog& dialog)
{
    // Only direct children are taken: their positions share the dialog's coordinates, so their
    // rectangles can be compared with one another.
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        const QFontMetrics metrics = control->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (!label->text().isEmpty())
                ExpectFits(label, label->text(), TextRect(label).size(), label->size());
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
            // Its circle, the gap and the text side by side; above and below
            // the style's hint leaves room for a focus frame that may be cut.
            const int indicator = radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight);
            ExpectFits(radio, radio->text(), {radio->sizeHint().width(), qMax(indicator, metrics.height())},
                       radio->size());
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            ExpectFits(button, button->text(),
                       {metrics.horizontalAdvance(button->text()) + 2 * margin, metrics.height()}, button->size());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
            // QRect::right() is the last pixel inside, hence the + 1. For a box at x 10 with an
            // average character of 6 and a title of 50, the strip runs from 16 to 69, and 69 + 1 -
            // 10 = 60 pixels are needed.
            ExpectFits(box, box->title(), {TextRect(box).right() + 1 - box->x(), 0}, box->size());
        }
    }
    // A text runs into no other control (a group box frames others; only its title counts).
    for (const QWidget* control : controls) {
        const QRect text = TextRect(control);
        // isHidden() is asked rather than isVisible(), because the controls of a dialog that has
        // not been shown are all invisible, while only those hidden on their own account should be
        // left out.
        if (text.isEmpty() || control->isHidden())
            continue;
        for (const QWidget* other : controls) {
            if (other == control || other->isHidden() || qobject_cast<const QGroupBox*>(other))
                continue;
            // Rectangles that merely touch do not intersect. The message joins two properties
            // because a label or radio button has a text and a group box a title; the one a widget
            // lacks reads as empty.
            if (text.intersects(other->geometry()))
                Misfit(control, control->property("text").toString() + control->property("title").toString(),
                       QStringLiteral("overlaps a %1 at %2,%3")
                           .arg(QString::fromLatin1(other->metaObject()->className()))
                           .arg(other->x())
                           .arg(other->y()));
        }
    }
}

TEST_P(LayoutFitTest, RibbonLabelsFitTheirElements)
{
    // Declared outside the loop so that the actions outlive each window and its ribbon. The
    // callback makes one action per command id and hands out the same one when the id is asked for
    // again, also at the next width.
    std::map<int, std::unique_ptr<QAction>> actions;
    // Each width gets a fresh window, as the forms of panels and buttons, and with them the rules
    // CheckRibbon applies, can depend on the room there is.
    for (int width : {2400, 1024, 640}) {
        QMainWindow window;
        CRibbonBar* ribbon = CRibbonBar::Load(Resources(), ids::IDR_RIBBON, [&actions](int id) {
            auto& action = actions[id];
            if (!action)
                action = std::make_unique<QAction>();
            return action.get();
        });
        ASSERT_NE(ribbon, nullptr);
        window.setMenuWidget(ribbon);
        window.setCentralWidget(new QWidget);
        window.resize(width, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int c = 0; c < ribbon->CategoryCount(); ++c) {
            ribbon->SetActiveCategory(c);
            // The newly activated page must be laid out before it is measured, or the sizes read
            // would be stale.
            QApplication::processEvents();
            CheckRibbon(*ribbon);
        }
    }
    EXPECT_TRUE(misfits.empty()) << testing::PrintToString(misfits);
}

TEST_P(LayoutFitTest, ExtraSettingsTextsFitTheirControls)
{
    // Declared before the dialog, which is given it, so that it is destroyed after the dialog.
    ScriptedPrompter prompter;
    CDetailDlg dialog(Resources(), prompter);
    // The controls are set up by this call and the dialog is not shown here, which CheckDialog
    // allows for.
    ASSERT_TRUE(dialog.OnInitDialog());
    CheckDialog(dialog);
    EXPECT_TRUE(misfits.empty()) << testing::PrintToString(misfits);
}

TEST_P(LayoutFitTest, AboutBoxTextsFitTheirLines)
{
    CAboutDlg dialog(Resources());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The labels and buttons are held against their own size hints, found at any depth, so the
    // check does not depend on how the box arranges its lines.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            ExpectFits(label, label->text(), label->sizeHint(), label->size());
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        ExpectFits(button, button->text(), button->sizeHint(), button->size());
    EXPECT_TRUE(misfits.empty()) << testing::PrintToString(misfits);
}

// Bool() yields false and true, and the name function turns them into the suffixes English and
// Japanese in the test names.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LayoutFitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
