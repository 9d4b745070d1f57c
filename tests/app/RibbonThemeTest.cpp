/*
 * Judges from pixels whether the ribbon can be read: the editor is started under a given palette,
 * its widgets are grabbed as pictures, and LabelContrast returns a ratio that must reach a
 * minimum. The application's palette is shared by the whole process, so StartWith sets it before
 * the editor starts, and the fixture puts the saved one back after the editor has stopped.
 * Counters beside the measurements make sure that there was something to measure.
 */
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "AppFixture.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonCategoryPage.h"
#include "platform/ribbon/RibbonKeyTips.h"
#include "platform/ribbon/RibbonPanel.h"
#include "platform/ribbon/RibbonStyle.h"

namespace {

// The palettes a desktop may give the editor.
QPalette FusionDark()
{
    QPalette palette;
    const QColor window(53, 53, 53), text(Qt::white), highlight(42, 130, 218), dim(127, 127, 127);
    // Only the first entry names std::pair; the type of the list is deduced from it and the other
    // braces convert to it.
    for (auto [role, colour] : {std::pair{QPalette::Window, window}, {QPalette::WindowText, text},
                                {QPalette::Base, QColor(42, 42, 42)}, {QPalette::AlternateBase, QColor(66, 66, 66)},
                                {QPalette::Text, text}, {QPalette::Button, window}, {QPalette::ButtonText, text},
                                {QPalette::Highlight, highlight}, {QPalette::HighlightedText, QColor(Qt::black)}})
        palette.setColor(role, colour);
    // Setting a role without a group sets it for all groups, so the disabled colours have to come
    // after the loop above or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dim);
    return palette;
}

QPalette HighContrast()
{
    QPalette palette(QColor(Qt::black), QColor(Qt::black));
    for (auto [role, colour] : {std::pair{QPalette::WindowText, QColor(Qt::white)}, {QPalette::Text, QColor(Qt::white)},
                                {QPalette::ButtonText, QColor(Qt::white)}, {QPalette::Base, QColor(Qt::black)},
                                {QPalette::Highlight, QColor(0x1a, 0xeb, 0xff)},
                                {QPalette::HighlightedText, QColor(Qt::black)}})
        palette.setColor(role, colour);
    // Only this role differs when disabled; Text and ButtonText stay white in the disabled group
    // too.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x3f, 0xf2, 0x3f));
    return palette;
}

// The label in an area of a picture: the contrast of the pixel that stands
// out most against the area's commonest colour, its background.
double LabelContrast(const QImage& image, const QRect& area)
{
    // With 900 dark pixels, 60 white and 40 grey ones from smoothed edges, dark is taken as the
    // background and the result is the contrast of white against it. The grey pixels do not lower
    // it, as the maximum counts.
    QMap<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    // An empty area leaves both loops idle and returns 1.0, which fails each minimum used below.
    double contrast = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrast = std::max(contrast, ribbon_style::Contrast(QColor(it.key()), QColor(background)));
    return contrast;
}

class RibbonThemeTest : public AppFixture {
protected:
    ~RibbonThemeTest() override
    {
        // The editor is stopped first, so that it is not running when the palette changes back. A
        // test that has already stopped it gets here with a second call.
        Stop();
        QApplication::setPalette(m_savedPalette);
    }

    // The editor started on a desktop with `palette`, its ribbon on screen.
    CRibbonBar& StartWith(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        EXPECT_TRUE(Start());
        // A fixed size gives each palette the same room for the layout, and the wait makes sure
        // the window is on screen before anything is grabbed.
        Frame().resize(1400, 800);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        return *Frame().RibbonBar();
    }

    // Initialized when the fixture is constructed, before StartWith can replace the palette.
    const QPalette m_savedPalette = QApplication::palette();
};

// Every label of every page, checked or disabled, the tabs, the panel titles
// and the application button stand out from their background; a disabled
// label is dimmed but still legible.
TEST_F(RibbonThemeTest, LabelsStayReadableInEveryPalette)
{
    // Functions stand here instead of finished palettes, so each palette is made when its round
    // begins.
    const std::pair<const char*, std::function<QPalette()>> palettes[] = {
        {"light", [] { return QApplication::style()->standardPalette(); }},
        {"plain dark", [] { return QPalette(QColor(0x2d, 0x2d, 0x2d)); }},
        {"Fusion dark", FusionDark},
        {"high contrast", HighContrast},
    };
    for (const auto& [name, palette] : palettes) {
        SCOPED_TRACE(name);
        CRibbonBar& ribbon = StartWith(palette());
        int checked = 0;
        int disabled = 0;
        for (int category = 0; category < ribbon.CategoryCount(); ++category) {
            // The page has to be active and its events processed before the grab, or the picture
            // could show the page before it.
            ribbon.SetActiveCategory(category);
            QCoreApplication::processEvents();
            const QList<CRibbonButton*> buttons = ribbon.CategoryPage(category)->findChildren<CRibbonButton*>();
            // Without their icons only the labels differ from the background.
            for (CRibbonButton* button : buttons)
                button->setIcon(QIcon());
            const QImage picture = ribbon.grab().toImage();
            // Moves a widget's rectangle into the picture's coordinates and cuts 3 pixels off each
            // side to leave out borders. A 60 by 22 button at (100, 40) becomes 54 by 16 at (103,
            // 43).
            auto area = [&](QWidget* widget, QRect rect) {
                return rect.translated(widget->mapTo(&ribbon, QPoint())).adjusted(3, 3, -3, -3);
            };
            for (CRibbonButton* button : buttons) {
                if (!button->isVisible() || button->Label().isEmpty())
                    continue;
                const double needed = button->isEnabled() ? 4.5 : 3.0;
                EXPECT_GE(LabelContrast(picture, area(button, button->rect())), needed)
                    << button->Label().toStdString() << (button->isChecked() ? " (checked)" : "")
                    << (button->isEnabled() ? "" : " (disabled)");
                checked += button->isChecked();
                disabled += !button->isEnabled();
            }
            for (CRibbonPanel* panel : ribbon.CategoryPage(category)->Panels()) {
                // The title is the strip at the bottom of the panel. With a height of 90 and a
                // font height of 15 it covers rows 69 to 86, and 72 to 83 once the edges are cut
                // off.
                const QRect title(0, panel->height() - panel->fontMetrics().height() - 6, panel->width() - 1,
                                  panel->fontMetrics().height() + 3);
                EXPECT_GE(LabelContrast(picture, area(panel, title)), 4.5) << "the title of a panel";
            }
            QTabBar* tabs = ribbon.findChild<QTabBar*>();
            for (int tab = 0; tab < tabs->count(); ++tab)
                EXPECT_GE(LabelContrast(picture, area(tabs, tabs->tabRect(tab))), 4.5) << tabs->tabText(tab).toStdString();
        }
        // Hidden and unlabelled buttons are skipped, so without these two checks a palette could
        // pass with no checked or disabled label measured. The counts start anew for each palette.
        EXPECT_GT(checked, 0) << "no checked button was seen";
        EXPECT_GT(disabled, 0) << "no disabled button was seen";
        Stop();
    }
}

// The key tips, the disabled elements' pale ones among them.
TEST_F(RibbonThemeTest, KeyTipsStayReadableInADarkPalette)
{
    CRibbonBar& ribbon = StartWith(FusionDark());
    ribbon.SetActiveCategory(0);
    // The tips open at the tab row, and typing the first category's key tip leads to the second
    // level, that of its elements. The assertion below confirms the level before badges are
    // counted.
    ribbon.KeyTips()->ShowTabRow();
    QTest::keyClicks(&Frame(), ribbon.CategoryKeyTip(0));
    ASSERT_EQ(ribbon.KeyTips()->Level(), 2);
    int badges = 0;
    for (QLabel* badge : Frame().findChildren<QLabel*>()) {
        // Badges are picked out of the frame's labels by being visible and letting mouse events
        // through.
        if (!badge->isVisible() || !badge->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        ++badges;
        const QImage picture = badge->grab().toImage();
        // Pale badges of disabled elements are among them, so the lower minimum applies to all.
        EXPECT_GE(LabelContrast(picture, picture.rect()), 3.0) << badge->text().toStdString();
    }
    EXPECT_GT(badges, 5);
}

}  // namespace
