/*
 * Turns the parsed ribbon into lines of text and compares them with lists written out here, so a
 * wrong id, label, order or nesting shows up as a differing line. Describe writes the lines of the
 * resource and Line writes the expected ones, so the format of the two has to change together.
 * LoadEditorRibbon gives each test a description of its own. The icon and prompt checks walk the
 * elements themselves instead of their text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "QtPrinters.h"
#include "platform/ResourceModule.h"
#include "platform/ribbon/RibbonDescription.h"
#include "resources/CommandIds.h"

// The editor's ribbon resource against the program's command table: every
// category, panel and element with its id, label and key tip, in order.
namespace {

using namespace ids;

RibbonDescription LoadEditorRibbon()
{
    const QByteArray xml = ResourceModule::Editor().LoadResource(ResourceType::Ribbon, IDR_RIBBON);
    QString error;
    auto description = RibbonDescription::Parse(xml, &error);
    // A parse error is recorded as a failure but does not end the test. The caller gets an empty
    // description, whose lists then differ from the expected ones, and no missing value is ever
    // read.
    EXPECT_TRUE(description.has_value()) << error.toStdString();
    return description.value_or(RibbonDescription{});
}

const char* KindName(RibbonElementKind kind)
{
    // Without a default case, a compiler's switch warning can point out a kind that was added but
    // has no name here. The question mark is left for values outside the listed kinds.
    switch (kind) {
    case RibbonElementKind::Button: return "button";
    case RibbonElementKind::CheckBox: return "check";
    case RibbonElementKind::Label: return "label";
    case RibbonElementKind::ComboBox: return "combo";
    case RibbonElementKind::Slider: return "slider";
    case RibbonElementKind::Separator: return "separator";
    }
    return "?";
}

// One line per element: "kind id label [key tip]", its menu items indented below it.
void Describe(const std::vector<RibbonElementDesc>& elements, const QString& indent, QStringList& lines)
{
    // Menus are handled by recursion, with two more blanks for each level: an element of a panel
    // starts after two blanks and the items of its menu after four. The order of the lines is the
    // order in the resource, depth first.
    for (const auto& element : elements) {
        // Only the position of a separator is compared, since its line carries neither id nor
        // label.
        if (element.kind == RibbonElementKind::Separator) {
            lines << indent + "separator";
            continue;
        }
        // The first call fills %1 and %2 together and the later ones take the lowest marker left.
        // The label goes in last, so a percent sign in it cannot be mistaken for a marker. A
        // button with id 7 and label Undo, indented by two, gives: two blanks, button 7 "Undo".
        QString line = QStringLiteral("%1%2 %3 \"%4\"").arg(indent, KindName(element.kind)).arg(element.id).arg(element.label);
        if (!element.keyTip.isEmpty())
            line += " key " + element.keyTip;
        // Combo boxes and sliders add their measures after the label, as in "width 36 no-edit" or
        // "0..100 at 50 width 70", so a changed range or width fails the comparison as well.
        if (element.kind == RibbonElementKind::ComboBox)
            line += QStringLiteral(" width %1 %2").arg(element.width).arg(element.hasEditBox ? "edit" : "no-edit");
        if (element.kind == RibbonElementKind::Slider)
            line += QStringLiteral(" %1..%2 at %3 width %4").arg(element.minimum).arg(element.maximum).arg(element.position).arg(element.width);
        lines << line;
        if (element.HasMenu()) {
            // A menu's heading gets a line only if it has text. The Print menu has one, while the
            // menu under Insert goes straight to its item.
            if (!element.menuLabel.isEmpty())
                lines << indent + "  menu \"" + element.menuLabel + "\"";
            Describe(element.menu, indent + "  ", lines);
        }
    }
}

QString Line(const char* kind, int id, const char* label, const char* rest = "")
{
    // The last part is joined on without a blank, so callers begin it with one: " key P" after the
    // label Print ends the line in "Print" key P.
    return QStringLiteral("%1 %2 \"%3\"%4").arg(kind).arg(id).arg(label).arg(rest);
}

TEST(RibbonResource, ApplicationButtonAndTabRow)
{
    const RibbonDescription ribbon = LoadEditorRibbon();
    EXPECT_EQ(ribbon.applicationLabel, "File");
    EXPECT_EQ(ribbon.applicationKeyTip, "F");
    QStringList lines;
    // The indent doubles as a mark of origin: "main " and "tab " show which list a line came from,
    // while the application menu has no prefix. The order of these three calls has to match the
    // expected list.
    Describe(ribbon.applicationMenu, "", lines);
    Describe(ribbon.applicationBottom, "main ", lines);
    Describe(ribbon.tabElements, "tab ", lines);
    const QStringList expected{
        Line("button", ID_FILE_NEW, "&New"),
        Line("button", ID_FILE_OPEN, "&Open..."),
        Line("button", ID_FILE_SAVE, "&Save"),
        Line("button", ID_FILE_SAVE_AS, "Save &As..."),
        Line("button", ID_FILE_PRINT, "Print", " key P"),
        "  menu \"Print\"",
        "  " + Line("button", ID_FILE_PRINT_DIRECT, "Quick Print(&Q)"),
        "  " + Line("button", ID_FILE_PRINT_PREVIEW, "Print Preview(&V)"),
        "  " + Line("button", ID_FILE_PRINT_SETUP, "Printer Settings(&U)"),
        "separator",
        Line("button", ID_APP_ABOUT, "&Version"),
        "main " + Line("button", ID_APP_EXIT, "Exit(&X)"),
        "tab " + Line("button", ID_HELP, "", " key A"),
    };
    // The whole lists are compared, so an additional element fails just as a missing one does.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(ribbon.keyTips);
    EXPECT_TRUE(ribbon.tooltipDescriptions);
}

// The expected content of one category. Cases are matched to the ribbon's categories by position,
// not by name.
struct CategoryCase {
    const char* category;
    QStringList lines;   // "panel \"title\"" lines followed by their elements
};

QStringList DescribeCategory(const RibbonCategoryDesc& category)
{
    QStringList lines;
    for (const auto& panel : category.panels) {
        // The key tip is written only if the panel has one, so an unexpected key tip on "Settings"
        // would show as a difference.
        lines << QStringLiteral("panel \"%1\"%2").arg(panel.label, panel.keyTip.isEmpty() ? "" : " key " + panel.keyTip);
        Describe(panel.elements, "  ", lines);
    }
    return lines;
}

TEST(RibbonResource, CategoriesPanelsAndElements)
{
    // The ids come from the command constants, so a number changed on one side only is found.
    // Labels are compared exactly as the resource spells them, with their capitals and doubled
    // ampersands, and the plain text label has the id 0.
    const std::vector<CategoryCase> expected{
        {"Home",
         {"panel \"Edit\" key D",
          "  " + Line("button", ID_EDIT_SWITCH, "Point / Move"),
          "  " + Line("button", ID_EDIT_EMPHASIZE, "High- light"),
          "  separator",
          "  " + Line("button", ID_EDIT_LOCKSTITCH, "Lock Stitch"),
          "  " + Line("button", ID_EDIT_STARTLOCK, "Start Point"),
          "  " + Line("button", ID_EDIT_REPEAT, "Loop Point"),
          "  " + Line("button", ID_EDIT_ENDLOCK, "End Point"),
          "  separator",
          "  " + Line("button", ID_EDIT_UNDO, "Undo"),
          "  " + Line("button", ID_EDIT_REDO, "Redo"),
          "  " + Line("button", ID_EDIT_INSERT_BETWEEN, "Insert"),
          "    " + Line("button", ID_EDIT_INS_NO_SHIFT, "Without shift"),
          "  separator",
          "  " + Line("button", ID_EDIT_CUT, "Cut"),
          "  " + Line("button", ID_EDIT_COPY, "Copy"),
          "  " + Line("button", ID_EDIT_PASTE, "Paste"),
          "  separator",
          "  " + Line("button", ID_EDIT_TURN, "Horizontal Mirror"),
          "  " + Line("button", ID_EDIT_VERTICAL, "Vertical Mirror"),
          "panel \"Settings\"",
          "  " + Line("check", ID_EDIT_SPACING, "Spacing"),
          "  " + Line("label", 0, "(-5mm/+5mm)"),
          "  " + Line("combo", ID_COMBO_SPACING, "", " width 36 no-edit"),
          "  " + Line("button", ID_SET_DETAIL, "Extra Settings"),
          "panel \"Data Manager\"",
          "  " + Line("button", ID_WRITE_SEND_STX, "Write a Design"),
          "  " + Line("button", ID_FILE_MANAGER, "File Manager")}},
        {"View",
         {"panel \"Zoom\"",
          "  " + Line("button", ID_VIEW_ZOOMIN, "Zoom in"),
          "  " + Line("button", ID_VIEW_ZOOMOUT, "Zoom out"),
          "  " + Line("button", ID_VIEW_MYSIZE, "Custom Size"),
          "    " + Line("button", ID_ZOOM_STORESIZE, "Set Custom"),
          "panel \"Show/Hide\"",
          "  " + Line("check", ID_CHECK_STNUM, "Stitch Number"),
          "  " + Line("check", ID_CHECK_GRID, "Grid Lines"),
          "panel \"Window Layout\"",
          "  " + Line("button", ID_LAYOUT_BOTH, "Left && Right"),
          "  " + Line("button", ID_LAYOUT_LEFT_BOTTOM, "Left && Bottom"),
          "  " + Line("button", ID_LAYOUT_RIGHT_BOTTOM, "Right && Bottom"),
          "panel \"Backdrop Image\"",
          "  " + Line("button", ID_ILLUST_OPEN, "Backdrop Image"),
          "  " + Line("check", ID_CHECK_FIXILLUST, "Lock"),
          "  " + Line("check", ID_CHECK_SHOWHIDE, "Show"),
          "  " + Line("check", ID_CHECK_PALECOLOR, "Transparent"),
          "  " + Line("button", ID_ILLUST_ERASE, "Delete Image")}},
        {"Simulation",
         {"panel \"Play\"",
          "  " + Line("button", ID_PREVW_PLAY, "Play"),
          "  " + Line("button", ID_PREVW_STOP, "Stop"),
          "  " + Line("button", ID_PREVW_MIDSPEED, "Speed"),
          "  " + Line("slider", ID_PREVW_SLIDER, "", " 0..100 at 50 width 70"),
          "panel \"Preview\"",
          "  " + Line("button", ID_PREVW_ZOOMIN, "Zoom in"),
          "  " + Line("button", ID_PREVW_ZOOMOUT, "Zoom out"),
          "  " + Line("button", ID_PREVW_THREAD, "THread Color"),
          "  " + Line("button", ID_PREVW_BACKGROUND, "Background Color")}},
    };
    const RibbonDescription ribbon = LoadEditorRibbon();
    // The loop below indexes the ribbon's categories by the expected count, so a different size
    // has to end the test here before it reads past the end.
    ASSERT_EQ(ribbon.categories.size(), expected.size());
    for (size_t c = 0; c < expected.size(); ++c) {
        EXPECT_EQ(ribbon.categories[c].label, expected[c].category);
        EXPECT_EQ(DescribeCategory(ribbon.categories[c]), expected[c].lines) << expected[c].category;
    }
}

TEST(RibbonResource, QuickAccessToolbarListsItsSixteenCommandsInOrder)
{
    const QList<int> expected{ID_FILE_NEW,    ID_FILE_OPEN,       ID_FILE_SAVE_AS, ID_CHECK_STNUM,
                              ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT,    ID_VIEW_MYSIZE,  ID_PREVW_PLAY,
                              ID_EDIT_SWITCH, ID_EDIT_LOCKSTITCH, ID_EDIT_UNDO,    ID_EDIT_REDO,
                              ID_EDIT_INSERT_BETWEEN, ID_EDIT_CUT, ID_REMOTE_LINK_STX, ID_OFFLINE_WRITE_STX};
    const RibbonDescription ribbon = LoadEditorRibbon();
    QList<int> ids;
    for (const auto& entry : ribbon.quickAccess)
        ids.append(entry.id);
    EXPECT_EQ(ids, expected);

    // The two transfer commands stand nowhere else, so their entries carry their own icon.
    for (int id : {ID_REMOTE_LINK_STX, ID_OFFLINE_WRITE_STX}) {
        const RibbonElementDesc* element = ribbon.FindElement(id);
        // This has to stop the test, because the next line reads through the pointer.
        ASSERT_NE(element, nullptr);
        EXPECT_FALSE(element->icon.isEmpty());
        // Each comparison adds 0 or 1, so the sum is the number of panel elements that have this
        // id.
        int elsewhere = 0;
        for (const auto& category : ribbon.categories)
            for (const auto& panel : category.panels)
                for (const auto& e : panel.elements)
                    elsewhere += e.id == id;
        EXPECT_EQ(elsewhere, 0);
    }
}

// Every command of the ribbon has its own icon among the editor's resources,
// and a string-table entry for its prompt.
TEST(RibbonResource, EveryCommandHasAnIconAndAPrompt)
{
    const RibbonDescription ribbon = LoadEditorRibbon();
    const ResourceModule resources = ResourceModule::Editor();
    // These pointers lead into the description above, which must stay alive and unchanged while
    // they are used.
    std::vector<const RibbonElementDesc*> all;
    // A lambda cannot name itself in its own initializer, so it receives itself as a parameter.
    // The return type has to be written out, because the recursive call comes before it could be
    // deduced.
    const auto collect = [&all](const std::vector<RibbonElementDesc>& elements, auto& self) -> void {
        for (const auto& element : elements) {
            all.push_back(&element);
            self(element.menu, self);
        }
    };
    collect(ribbon.applicationMenu, collect);
    collect(ribbon.applicationBottom, collect);
    collect(ribbon.tabElements, collect);
    collect(ribbon.quickAccess, collect);
    for (const auto& category : ribbon.categories)
        for (const auto& panel : category.panels)
            collect(panel.elements, collect);

    QStringList icons;
    for (const RibbonElementDesc* element : all) {
        // Separators, labels, combo boxes and sliders are collected too, but only buttons and
        // check boxes have to have an icon and a prompt.
        if (element->kind != RibbonElementKind::Button && element->kind != RibbonElementKind::CheckBox)
            continue;
        // Addresses are compared, not ids: an entry without an icon is let through only if the
        // lookup finds a different element for its command. If it finds the entry itself, the icon
        // is required.
        if (element->icon.isEmpty() && ribbon.FindElement(element->id) != element)
            continue;   // a quick access entry of a command with its element elsewhere
        EXPECT_FALSE(element->icon.isEmpty()) << element->id;
        EXPECT_TRUE(QFile::exists(resources.IconPath(element->icon))) << element->icon.toStdString();
        icons << element->icon;
        // The help button is excused from the prompt only; its icon was checked above.
        if (element->id != ID_HELP) {
            EXPECT_TRUE(resources.HasString(element->id)) << "no prompt for " << element->id;
        }
    }
    // A command met twice, or an icon shared by two commands, counts once. If 60 names were
    // collected and 12 were repeats, 48 would remain and the check would fail.
    icons.removeDuplicates();
    EXPECT_GE(icons.size(), 50) << "one icon per command";
}

}  // namespace
