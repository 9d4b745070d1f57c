/*
 * Builds a real dialog from a JSON layout and checks each stage: parsing into a DialogTemplate,
 * converting dialog units to pixels, and creating, placing and stacking the widgets. The fixture
 * parses the sample, builds it into a QDialog and shows it, because visibility, hit testing and
 * mouse clicks need a window on screen. The tests then work through DialogLayout by control id,
 * covering radio groups, combo boxes and the scroll reports. Parsing, units and failed loading are
 * tested without the fixture.
 */
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

#include "platform/ResourceModule.h"
#include "platform/dialog/DialogLayout.h"
#include "platform/dialog/DialogTemplate.h"
#include "platform/dialog/DialogUnits.h"
#include "platform/dialog/UpDownControl.h"

namespace {

// Two radio groups inside group boxes listed after them, a read-only edit,
// a hidden radio, a sorted combo box and the scrolling controls.
const char kLayout[] = R"({
  "caption": "Sample", "size": [200, 150],
  "font": { "family": "MS Shell Dlg", "pointSize": 8 },
  "controls": [
    { "id": 1, "kind": "button", "text": "OK", "flags": ["default"], "rect": [140, 130, 50, 14] },
    { "id": 2, "kind": "button", "text": "Cancel", "rect": [80, 130, 50, 14] },
    { "id": 10, "kind": "edit", "flags": ["readonly"], "rect": [10, 10, 40, 14] },
    { "id": 11, "kind": "edit", "rect": [60, 10, 40, 14] },
    { "id": 20, "kind": "radio", "text": "A1", "flags": ["group"], "rect": [20, 40, 40, 10] },
    { "id": 21, "kind": "radio", "text": "A2", "flags": ["hidden"], "rect": [70, 40, 40, 10] },
    { "id": 22, "kind": "radio", "text": "A3", "rect": [120, 40, 40, 10] },
    { "id": 30, "kind": "radio", "text": "B1", "flags": ["group"], "rect": [20, 70, 40, 10] },
    { "id": 31, "kind": "radio", "text": "B2", "rect": [70, 70, 40, 10] },
    { "id": 40, "kind": "trackbar", "flags": ["noticks"], "rect": [10, 90, 80, 15] },
    { "id": 41, "kind": "updown", "flags": ["horizontal", "arrowkeys"], "rect": [100, 90, 48, 17] },
    { "id": 50, "kind": "combobox", "flags": ["sorted", "vscroll"], "rect": [10, 110, 60, 80] },
    { "id": 51, "kind": "combobox", "rect": [80, 110, 60, 80] },
    { "kind": "label", "text": "Name:", "rect": [110, 10, 30, 8] },
    { "kind": "groupbox", "text": "First", "rect": [10, 30, 180, 25] },
    { "kind": "groupbox", "text": "Second", "rect": [10, 60, 180, 25] }
  ]
})";

// A function that returns a value can't use the ASSERT macros, so a failed parse is recorded and
// an empty template returned. Callers then fail on their own checks instead of reading an empty
// optional.
DialogTemplate SampleTemplate()
{
    auto parsed = DialogTemplate::Parse(QByteArray(kLayout));
    EXPECT_TRUE(parsed.has_value());
    return parsed.value_or(DialogTemplate{});
}

class DialogLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template is a temporary that is gone after this call, so the later lookups by id
        // rely on what Build has taken from it.
        layout.Build(dialog, SampleTemplate());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Declared before the layout, so the layout is destroyed first, while the dialog and its
    // widgets still exist.
    QDialog dialog;
    DialogLayout layout;
};

}  // namespace

TEST(DialogTemplateTest, ReadsEveryFieldOfALayout)
{
    const DialogTemplate layout = SampleTemplate();
    EXPECT_EQ(layout.caption, "Sample");
    EXPECT_EQ(layout.size, QSize(200, 150));
    EXPECT_EQ(layout.fontFamily, "MS Shell Dlg");
    EXPECT_EQ(layout.pointSize, 8);
    // Fatal, because the checks below index up to 13 and would read past the end of a shorter
    // list.
    ASSERT_EQ(layout.controls.size(), 16u);
    const DialogControlTemplate& ok = layout.controls[0];
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.kind, DialogControlKind::Button);
    EXPECT_EQ(ok.text, "OK");
    EXPECT_TRUE(ok.Has(kDialogDefault));
    EXPECT_FALSE(ok.Has(kDialogHidden));
    EXPECT_EQ(ok.rect, QRect(140, 130, 50, 14));
    // Entry 13 is the "Name:" label, which gives no id in the JSON and so receives the shared
    // static id.
    EXPECT_EQ(layout.controls[13].id, kDialogStaticId);
    EXPECT_EQ(layout.controls[13].kind, DialogControlKind::Label);
    EXPECT_TRUE(layout.controls[10].Has(kDialogHorizontal));
    EXPECT_TRUE(layout.controls[10].Has(kDialogArrowKeys));
}

TEST(DialogTemplateTest, RefusesMalformedLayoutsWithAReason)
{
    // After the empty text and the array, each entry breaks one rule of an otherwise complete
    // layout: missing caption, short or negative size, zero point size, no controls, unknown kind,
    // misspelt flag, short or fractional rectangle, and an id used twice.
    const char* const broken[] = {
        "",
        "[1, 2]",
        R"({"size": [10, 10], "font": {"family": "A", "pointSize": 8}, "controls": []})",
        R"({"caption": "", "size": [10], "font": {"family": "A", "pointSize": 8}, "controls": []})",
        R"({"caption": "", "size": [10, -1], "font": {"family": "A", "pointSize": 8}, "controls": []})",
        R"({"caption": "", "size": [10, 10], "font": {"family": "A", "pointSize": 0}, "controls": []})",
        R"({"caption": "", "size": [10, 10], "font": {"family": "A", "pointSize": 8}})",
        R"({"caption": "", "size": [10, 10], "font": {"family": "A", "pointSize": 8},
            "controls": [{"kind": "slider", "rect": [0, 0, 1, 1]}]})",
        R"({"caption": "", "size": [10, 10], "font": {"family": "A", "pointSize": 8},
            "controls": [{"kind": "edit", "flags": ["readonyl"], "rect": [0, 0, 1, 1]}]})",
        R"({"caption": "", "size": [10, 10], "font": {"family": "A", "pointSize": 8},
            "controls": [{"kind": "edit", "rect": [0, 0, 1]}]})",
        R"({"caption": "", "size": [10, 10], "font": {"family": "A", "pointSize": 8},
            "controls": [{"kind": "edit", "rect": [0, 0, 1.5, 1]}]})",
        R"({"caption": "", "size": [10, 10], "font": {"family": "A", "pointSize": 8},
            "controls": [{"id": 5, "kind": "edit", "rect": [0, 0, 1, 1]},
                         {"id": 5, "kind": "button", "rect": [0, 0, 1, 1]}]})",
    };
    for (const char* json : broken) {
        // A fresh string for each case, so a message left by the previous layout can't pass for
        // this one's.
        QString error;
        EXPECT_FALSE(DialogTemplate::Parse(QByteArray(json), &error).has_value()) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
}

TEST(DialogUnitsTest, ConvertsAQuarterCharacterAcrossAndAnEighthDown)
{
    // An average character 6 pixels wide and 13 high, so x and width are multiplied by 6/4, y and
    // height by 13/8. For the first case, 163 * 6 / 4 = 244.5 gives 245 and 14 * 13 / 8 = 22.75
    // gives 23.
    const DialogUnits units{6, 13};
    // {dialog units, expected pixels}: halves round up, as the dialog manager's MulDiv does.
    const std::tuple<QRect, QRect> cases[] = {
        {QRect(163, 341, 50, 14), QRect(245, 554, 75, 23)},
        {QRect(0, 0, 289, 362), QRect(0, 0, 434, 588)},
        {QRect(1, 1, 2, 4), QRect(2, 2, 3, 7)},
    };
    // Position and size are rounded separately. In the last case y 1 becomes 2 and height 4
    // becomes 7, so the bottom lies at 9, whereas converting the bottom edge of 5 units would give
    // 8.
    for (const auto& [dlu, pixels] : cases)
        EXPECT_EQ(units.ToPixels(dlu), pixels) << dlu.x() << "," << dlu.y();
    // Halves round away from zero, so -1.5 becomes -2. A zero divisor yields 0 instead of
    // dividing.
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, 0), 0);
}

TEST(DialogUnitsTest, TakesTheAverageOfTheLettersAndTheLineHeight)
{
    const QFont font = DialogLayout::DialogFont(QStringLiteral("DejaVu Sans"), 8);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogUnits units = DialogUnits::Of(font);
    // Rounds the average over 52 letters in integers: dividing by 26 gives twice the average, then
    // adding one and halving rounds it. A total of 390 gives 15, then 16 / 2 = 8 for a true
    // average of 7.5.
    EXPECT_EQ(units.averageCharWidth, (letters / 26 + 1) / 2);
    EXPECT_EQ(units.charHeight, metrics.height());
    // A wider font gives wider dialogs.
    EXPECT_GT(DialogUnits::Of(DialogLayout::DialogFont(QStringLiteral("DejaVu Sans"), 16)).averageCharWidth,
              units.averageCharWidth);
}

TEST(DialogUnitsTest, TheWindowsDialogFontBecomesTheSystemSansFont)
{
    const QFont fallback = DialogLayout::DialogFont(QStringLiteral("MS Shell Dlg"), 8);
    EXPECT_EQ(fallback.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(fallback.pointSize(), 8);
    // Another family passes through by name; the replacement applies to the Windows dialog font
    // name above.
    EXPECT_EQ(DialogLayout::DialogFont(QStringLiteral("DejaVu Sans"), 9).family(), "DejaVu Sans");
}

TEST_F(DialogLayoutTest, PlacesEveryControlInPixelsOfTheDialogFont)
{
    const DialogUnits& units = layout.Units();
    // Measured again from the dialog's own font, which shows that Build gave the dialog the same
    // font it used for the units.
    EXPECT_EQ(units.averageCharWidth, DialogUnits::Of(dialog.font()).averageCharWidth);
    EXPECT_EQ(dialog.size(), units.ToPixels(QSize(200, 150)));
    EXPECT_EQ(dialog.windowTitle(), "Sample");
    for (const DialogControlTemplate& control : SampleTemplate().controls) {
        // Static controls share one id and can't be looked up singly; combo boxes don't take their
        // layout height and are checked below.
        if (control.id == kDialogStaticId || control.kind == DialogControlKind::ComboBox)
            continue;
        EXPECT_EQ(layout.Control(control.id)->geometry(), units.ToPixels(control.rect)) << control.id;
    }
    // A drop-down list keeps its layout height for the open list.
    auto* combo = layout.ControlAs<QComboBox>(50);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->geometry().topLeft(), units.ToPixels(QRect(10, 110, 60, 80)).topLeft());
    // Closed, the box has its natural height. The 80 units in the layout count the open list as
    // well.
    EXPECT_EQ(combo->height(), combo->sizeHint().height());

    // Open, it drops below the box and stays within the layout's height.
    for (int i = 0; i < 40; ++i)
        combo->addItem(QString::number(i));
    // With an item from the middle selected, a list that opened with the current item over the box
    // would start above it and fail the position check.
    combo->setCurrentIndex(20);
    combo->showPopup();
    const QWidget* popup = combo->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // One pixel of overlap with the bottom of the box is tolerated.
    EXPECT_GE(popup->geometry().top(), combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
    // Box and list together share the 80 units, with 4 pixels of slack. At a character height of
    // 13 that is 130 pixels, so they may take 134 and the list alone must exceed 65. The 40 items
    // make sure that the limit is what stops it.
    EXPECT_LE(popup->height() + combo->height(), units.ToPixelsY(80) + 4);
    EXPECT_GT(popup->height(), units.ToPixelsY(80) / 2);
    combo->hidePopup();
}

TEST_F(DialogLayoutTest, BuildsTheKindsAndFlagsTheLayoutNames)
{
    auto* ok = layout.ControlAs<QPushButton>(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(layout.ControlAs<QPushButton>(2)->isDefault());
    EXPECT_TRUE(layout.ControlAs<QLineEdit>(10)->isReadOnly());
    EXPECT_FALSE(layout.ControlAs<QLineEdit>(11)->isReadOnly());
    // isVisible is also false while the parent is hidden, so this pair of checks means something
    // because the fixture has shown the dialog.
    EXPECT_FALSE(layout.Control(21)->isVisible());
    EXPECT_TRUE(layout.Control(20)->isVisible());
    EXPECT_EQ(layout.ControlAs<QSlider>(40)->tickPosition(), QSlider::NoTicks);
    auto* upDown = layout.ControlAs<UpDownControl>(41);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->Orientation(), Qt::Horizontal);
    // The focus policy follows from the arrowkeys flag in the layout.
    EXPECT_EQ(upDown->focusPolicy(), Qt::TabFocus);
    // Unknown ids give null, and so does asking for a known id as the wrong widget type, as the
    // button requested as a slider shows.
    EXPECT_EQ(layout.Control(-1), nullptr);
    EXPECT_EQ(layout.Control(99), nullptr);
    EXPECT_EQ(layout.ControlAs<QSlider>(1), nullptr);
    EXPECT_EQ(dialog.findChildren<QGroupBox*>().size(), 2);
    EXPECT_EQ(dialog.findChildren<QLabel*>().front()->text(), "Name:");
}

TEST_F(DialogLayoutTest, GroupBoxesListedAfterTheirRadiosStayBehindThem)
{
    for (const int id : {20, 22, 30, 31}) {
        QWidget* radio = layout.Control(id);
        // childAt returns the topmost child at a point. The group boxes come later in the layout
        // and would cover the radios if they were stacked in creation order.
        EXPECT_EQ(dialog.childAt(radio->geometry().center()), radio) << id;
    }
    const QRect radio = layout.Control(31)->geometry();
    // Through the window, so the click goes to whatever lies on top there.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(radio.left() + 4, radio.center().y()));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(layout.Control(31))->isChecked());
}

TEST_F(DialogLayoutTest, AGroupBoxFrameRunsThroughTheMiddleOfItsTitle)
{
    QGroupBox* box = nullptr;
    // Picked by title, so the test doesn't depend on the order in which the boxes are found.
    for (QGroupBox* candidate : dialog.findChildren<QGroupBox*>())
        if (candidate->title() == "First")
            box = candidate;
    ASSERT_NE(box, nullptr);
    const QImage image = box->grab().toImage();
    const QFontMetrics metrics(box->font());
    // Half the title's text height: with a 14 pixel font the frame line is expected in row 7.
    const int line = metrics.height() / 2;
    const QColor window = box->palette().color(QPalette::Window);
    // A pixel counts as drawn when it isn't the plain window colour, whatever colour the style
    // uses for lines and text.
    auto differs = [&](int x, int y) { return image.pixelColor(x, y) != window; };
    // The top line, right of the title, lies half a text line down...
    EXPECT_TRUE(differs(image.width() - 10, line));
    // Two rows higher is still background, so the frame really starts at the middle of the text
    // and not at the top of the box.
    EXPECT_FALSE(differs(image.width() - 10, line - 2));
    // ...and is broken by the title, whose text reaches above it.
    const int titleStart = metrics.averageCharWidth();
    const int titleEnd = titleStart + metrics.horizontalAdvance(box->title());
    bool textAboveLine = false;
    // One drawn pixel is enough, since the row also passes through the gaps between letters.
    for (int x = titleStart; x < titleEnd; ++x)
        textAboveLine = textAboveLine || differs(x, line - 2);
    EXPECT_TRUE(textAboveLine);
    // Controls placed a little below the box's top are inside the frame.
    EXPECT_GT(layout.Control(20)->y(), box->y() + line);
}

TEST_F(DialogLayoutTest, RadioGroupsRunFromOneGroupFlagToTheNext)
{
    // The first argument names the button that starts the group, the second counts from it: index
    // 2 from 20 is button 22.
    layout.SetRadioIndex(20, 2);
    layout.SetRadioIndex(30, 0);
    EXPECT_EQ(layout.RadioIndex(20), 2);
    EXPECT_EQ(layout.RadioIndex(30), 0);
    // Clicking in the second group leaves the first alone.
    QTest::mouseClick(layout.Control(31), Qt::LeftButton);
    // Button 31 is the second of its group, hence index 1.
    EXPECT_EQ(layout.RadioIndex(30), 1);
    EXPECT_EQ(layout.RadioIndex(20), 2);
    QTest::mouseClick(layout.Control(20), Qt::LeftButton);
    EXPECT_EQ(layout.RadioIndex(20), 0);
    EXPECT_FALSE(qobject_cast<QRadioButton*>(layout.Control(22))->isChecked());
    // The hidden button counts in its group.
    layout.SetRadioIndex(20, 1);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(layout.Control(21))->isChecked());
    // The group has three buttons, so index 7 matches none: the earlier choice is cleared and the
    // group reports -1.
    layout.SetRadioIndex(20, 7);
    EXPECT_EQ(layout.RadioIndex(20), -1);
    EXPECT_EQ(layout.RadioIndex(21), -1);   // not the start of a group
    EXPECT_TRUE(layout.StartsRadioGroup(30));
    EXPECT_FALSE(layout.StartsRadioGroup(31));
    EXPECT_FALSE(layout.StartsRadioGroup(1));
    // Three buttons in the first group and two in the second, the hidden one included.
    EXPECT_EQ(layout.RadioButtons().size(), 5u);
}

TEST_F(DialogLayoutTest, SortedComboBoxesKeepTheirItemsInTextOrder)
{
    // Added out of order on purpose. The same numbers go into the unsorted box 51, which has to
    // keep them as they came.
    for (const char* text : {"  9.8", " 10.0", "  0.2", "  b", "  A"})
        layout.AddString(50, QString::fromLatin1(text));
    for (const char* text : {"  9.8", " 10.0", "  0.2"})
        layout.AddString(51, QString::fromLatin1(text));
    auto* sorted = layout.ControlAs<QComboBox>(50);
    QStringList items;
    for (int i = 0; i < sorted->count(); ++i)
        items << sorted->itemText(i);
    // Text is compared from the left, leading spaces included. " 10.0" comes last because its
    // second character is a digit where the others have a space, and that decides before any
    // letter is reached.
    EXPECT_EQ(items, QStringList({"  0.2", "  9.8", "  A", "  b", " 10.0"}));
    EXPECT_EQ(layout.ControlAs<QComboBox>(51)->itemText(0), "  9.8");
    // Control 1 is a push button, which takes no strings, so the call reports -1.
    EXPECT_EQ(layout.AddString(1, QStringLiteral("x")), -1);
}

TEST_F(DialogLayoutTest, ReportsTrackbarAndUpDownMovesAsScrolling)
{
    struct Report {
        int id;
        ScrollCode code;
        int pos;
        // Comparing two vectors of reports needs equality on the element.
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    auto* slider = layout.ControlAs<QSlider>(40);
    slider->setRange(0, 50);
    slider->setPageStep(5);
    slider->setValue(10);
    layout.ControlAs<UpDownControl>(41)->SetRange(0, 50);
    // Connected after the range and value are set, so that the setup isn't part of what is
    // recorded.
    layout.ConnectScroll([&](int id, ScrollCode code, int pos) {
        reports.push_back({id, code, pos});
        // A handler that refuses every move puts the thumb back at the end.
        if (code == ScrollCode::EndScroll && id == 40)
            slider->setValue(10);
    });

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    // One page of 5 up from 10 gives 15, reported as the move and again as its end. The handler's
    // own setValue adds no report, or the list would be longer.
    EXPECT_EQ(reports, (std::vector<Report>{{40, ScrollCode::LineOrPage, 15}, {40, ScrollCode::EndScroll, 15}}));
    EXPECT_EQ(slider->value(), 10);

    reports.clear();
    auto* upDown = layout.Control(41);
    // Three quarters across lands in the right half of the horizontal control, the side that
    // counts up, so the position goes from 0 to 1.
    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(upDown->width() * 3 / 4, upDown->height() / 2));
    EXPECT_EQ(reports, (std::vector<Report>{{41, ScrollCode::Thumb, 1}, {41, ScrollCode::EndScroll, 1}}));
}

TEST_F(DialogLayoutTest, ADraggedThumbReportsItsPositionsAndTheEnd)
{
    std::vector<ScrollCode> codes;
    auto* slider = layout.ControlAs<QSlider>(40);
    slider->setRange(0, 50);
    slider->setValue(0);
    // The up-down control reports through the same callback, so the codes are filtered by id.
    layout.ConnectScroll([&](int id, ScrollCode code, int) {
        if (id == 40)
            codes.push_back(code);
    });
    // Plays a drag without the mouse: press, two moves and release. The press reports nothing,
    // each move gives a Thumb code, and the release gives the single EndScroll.
    slider->setSliderDown(true);
    slider->setSliderPosition(20);
    slider->setSliderPosition(30);
    slider->setSliderDown(false);
    EXPECT_EQ(codes, (std::vector<ScrollCode>{ScrollCode::Thumb, ScrollCode::Thumb, ScrollCode::EndScroll}));
}

TEST(DialogLayoutLoadTest, AMissingLayoutLeavesTheDialogUntouched)
{
    QDialog dialog;
    DialogLayout layout;
    QString error;
    // No layout has this id in the editor module. Load must fail before it creates any widget, so
    // a caller still has an empty dialog and a message to show.
    EXPECT_FALSE(layout.Load(dialog, ResourceModule::Editor(), 99999, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(dialog.children().isEmpty());
}
