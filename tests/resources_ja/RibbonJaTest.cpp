/*
 * Holds the Japanese library's ribbon against the editor's English one, first as parsed
 * descriptions and then as live ribbon bars. A description is flattened twice, into a list of
 * everything but its words and into a map of its words, so that a change of structure and a
 * missing translation fail in different tests. The maps are keyed by position or command id, never
 * by label, because that is what both languages share. Key tips exist only on a built ribbon, so
 * they are read from one loaded into a window.
 */
#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "JapaneseLibrary.h"
#include "QtPrinters.h"
#include "platform/ribbon/RibbonApplicationButton.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonCategoryPage.h"
#include "platform/ribbon/RibbonDescription.h"
#include "platform/ribbon/RibbonPanel.h"
#include "resources/CommandIds.h"

namespace {

// A failed parse is recorded with the parser's message and an empty description is returned, so
// callers need no check of their own. It has to be EXPECT_TRUE: the ASSERT macros return without a
// value, which a function with a result cannot do.
RibbonDescription Description(const ResourceModule& resources)
{
    QString error;
    auto description = RibbonDescription::Parse(resources.LoadResource(ResourceType::Ribbon, ids::IDR_RIBBON), &error);
    EXPECT_TRUE(description.has_value()) << error.toStdString();
    return description.value_or(RibbonDescription());
}

// What a description holds apart from its words: kinds, ids, icons, sizes,
// menus, in order.
void AddShape(QStringList& shape, const QString& indent, const std::vector<RibbonElementDesc>& elements)
{
    for (const RibbonElementDesc& e : elements) {
        // The menu's label counts only as present or absent, since its words differ between the
        // languages.
        shape.append(indent + QStringLiteral("%1 id=%2 icon=%3 width=%4 range=%5..%6@%7 edit=%8 menu=%9")
                                  .arg(int(e.kind)).arg(e.id).arg(e.icon).arg(e.width).arg(e.minimum).arg(e.maximum)
                                  .arg(e.position).arg(e.hasEditBox).arg(!e.menuLabel.isEmpty()));
        // Two more blanks for each menu level, so an item that moves between a menu and its parent
        // changes its line even where the order stays the same.
        AddShape(shape, indent + QStringLiteral("  "), e.menu);
    }
}

QStringList Shape(const RibbonDescription& d)
{
    QStringList shape{QStringLiteral("keyTips=%1 descriptions=%2").arg(d.keyTips).arg(d.tooltipDescriptions)};
    AddShape(shape, QStringLiteral("application "), d.applicationMenu);
    AddShape(shape, QStringLiteral("application foot "), d.applicationBottom);
    shape.append(QStringLiteral("recent files %1 x %2").arg(d.recentFilesId).arg(d.recentFilesCount));
    AddShape(shape, QStringLiteral("tab row "), d.tabElements);
    for (const auto& category : d.categories) {
        // Category and panel lines carry no label. They mark the borders, so a panel that moves to
        // the neighbouring category shows up as a difference.
        shape.append(QStringLiteral("category"));
        for (const auto& panel : category.panels) {
            shape.append(QStringLiteral("  panel icon=%1").arg(panel.icon));
            AddShape(shape, QStringLiteral("    "), panel.elements);
        }
    }
    AddShape(shape, QStringLiteral("quick access "), d.quickAccess);
    return shape;
}

// Every label of a description, by where it stands.
void AddLabels(QMap<QString, QString>& labels, const QString& where, const std::vector<RibbonElementDesc>& elements)
{
    for (size_t i = 0; i < elements.size(); ++i) {
        // The path of indexes grows with each menu level: the third item in the menu of the first
        // element of "panel 1.2" gets the key "panel 1.2/0/2".
        const QString here = QStringLiteral("%1/%2").arg(where).arg(i);
        labels.insert(here, elements[i].label);
        // Entered only when there is one, so a menu label that a single language has makes the key
        // sets differ. The plain label above is entered even when empty.
        if (!elements[i].menuLabel.isEmpty())
            labels.insert(here + QStringLiteral(" menu"), elements[i].menuLabel);
        AddLabels(labels, here, elements[i].menu);
    }
}

QMap<QString, QString> Labels(const RibbonDescription& d)
{
    QMap<QString, QString> labels{{"application", d.applicationLabel},
                                  {"recent files", d.recentFilesLabel},
                                  {"add to quick access", d.addToQuickAccessText},
                                  {"remove from quick access", d.removeFromQuickAccessText}};
    AddLabels(labels, "application", d.applicationMenu);
    AddLabels(labels, "application foot", d.applicationBottom);
    AddLabels(labels, "tab row", d.tabElements);
    AddLabels(labels, "quick access", d.quickAccess);
    for (size_t c = 0; c < d.categories.size(); ++c) {
        labels.insert(QStringLiteral("category %1").arg(c), d.categories[c].label);
        for (size_t p = 0; p < d.categories[c].panels.size(); ++p) {
            labels.insert(QStringLiteral("panel %1.%2").arg(c).arg(p), d.categories[c].panels[p].label);
            AddLabels(labels, QStringLiteral("panel %1.%2").arg(c).arg(p), d.categories[c].panels[p].elements);
        }
    }
    return labels;
}

// A ribbon of a resource module in a window of its own, every page built.
class LoadedRibbon {
public:
    explicit LoadedRibbon(const ResourceModule& resources)
    {
        // When loading fails the pointer stays null and the object tests false; KeyTips must not
        // be called then, as it uses the pointer unchecked.
        m_pRibbon = CRibbonBar::Load(resources, ids::IDR_RIBBON, [this](int id) { return Action(id); });
        if (!m_pRibbon)
            return;
        m_window.setMenuWidget(m_pRibbon);
        m_window.setCentralWidget(new QWidget);
        // Called for its effect, the result is dropped: building the pages makes the ribbon ask
        // for its actions, and KeyTips finds the commands through m_actions.
        for (int c = 0; c < m_pRibbon->CategoryCount(); ++c)
            m_pRibbon->CategoryPage(c);
    }
    explicit operator bool() const { return m_pRibbon != nullptr; }

    // Every key tip the ribbon assigned, by where it stands.
    QMap<QString, QString> KeyTips() const
    {
        QMap<QString, QString> tips;
        tips.insert("application button", m_pRibbon->KeyTipOf(m_pRibbon->ApplicationButton()));
        for (int c = 0; c < m_pRibbon->CategoryCount(); ++c) {
            tips.insert(QStringLiteral("category %1").arg(c), m_pRibbon->CategoryKeyTip(c));
            const QList<CRibbonPanel*>& panels = m_pRibbon->CategoryPage(c)->Panels();
            for (int p = 0; p < panels.size(); ++p)
                tips.insert(QStringLiteral("panel %1.%2").arg(c).arg(p), m_pRibbon->PanelKeyTip(panels[p]));
        }
        for (const auto& [id, action] : m_actions) {
            if (QWidget* element = m_pRibbon->FindByID(id, false, true))
                tips.insert(QStringLiteral("command %1").arg(id), m_pRibbon->KeyTipOf(element));
            // A quick access copy has a key of its own in the map, so its tip does not overwrite
            // that of the same command on a page.
            if (QWidget* copy = m_pRibbon->FindByID(id, false, false); copy && m_pRibbon->QuickAccessCommands().contains(id))
                tips.insert(QStringLiteral("quick access %1").arg(id), m_pRibbon->KeyTipOf(copy));
        }
        return tips;
    }

private:
    QAction* Action(int id)
    {
        // A new id gets an empty pointer here, filled below; asking again for the same id gives
        // the same action.
        auto& action = m_actions[id];
        if (!action)
            action = std::make_unique<QAction>();
        return action.get();
    }

    // Declared before the window, so destroyed after it: the actions outlive the widgets that use
    // them.
    std::map<int, std::unique_ptr<QAction>> m_actions;
    QMainWindow m_window;
    CRibbonBar* m_pRibbon = nullptr;
};

// Start-up reads the library's ribbon in its compiled form, never the English one.
TEST(JapaneseRibbonTest, CompiledRibbonIsTheLibrarysOwn)
{
    // Stands before the file is opened, because the first call of JapaneseResources loads the
    // library that the :/fabrino_ja paths belong to.
    const RibbonDescription fromXml = Description(JapaneseResources());
    QFile compiled(QStringLiteral(":/fabrino_ja/ribbon/%1.ribbon").arg(ids::IDR_RIBBON));
    ASSERT_TRUE(compiled.open(QIODevice::ReadOnly));
    EXPECT_EQ(RibbonDescription::FromCompiled(compiled.readAll()), fromXml);
}

TEST(JapaneseRibbonTest, HasTheShapeOfTheEnglishRibbon)
{
    // Two failed parses would give equal shapes, but Description has then already failed the test.
    EXPECT_EQ(Shape(Description(JapaneseResources())), Shape(Description(ResourceModule::Editor())));
}

// A label of numbers and units reads the same in Japanese; every other one is translated.
TEST(JapaneseRibbonTest, EveryLabelIsTranslated)
{
    // "0.5 mm" matches and may stay as it is; "10 cm" does not, because of the c.
    static const QRegularExpression numbersAndUnits(QStringLiteral("^[-+0-9./() mm]*$"));
    const QMap<QString, QString> english = Labels(Description(ResourceModule::Editor()));
    const QMap<QString, QString> japanese = Labels(Description(JapaneseResources()));
    // Stops here on different keys, since value() below would give an empty text for a missing
    // one.
    ASSERT_EQ(japanese.keys(), english.keys());
    for (auto it = english.begin(); it != english.end(); ++it) {
        const QString translated = japanese.value(it.key());
        EXPECT_EQ(translated.isEmpty(), it.value().isEmpty()) << it.key().toStdString();
        if (!it.value().isEmpty() && !numbersAndUnits.match(it.value()).hasMatch()) {
            EXPECT_NE(translated, it.value()) << it.key().toStdString() << " is still English";
        }
    }
}

// A Japanese label holds no letters to pick key tips from, so the Japanese
// ribbon names them: they must be the ones the English ribbon gives, for a
// user who learnt them in either language.
TEST(JapaneseRibbonTest, KeyTipsAreTheEnglishOnes)
{
    LoadedRibbon english(ResourceModule::Editor());
    LoadedRibbon japanese(JapaneseResources());
    ASSERT_TRUE(english && japanese);
    const QMap<QString, QString> englishTips = english.KeyTips();
    const QMap<QString, QString> japaneseTips = japanese.KeyTips();
    ASSERT_EQ(japaneseTips.keys(), englishTips.keys());
    for (auto it = englishTips.begin(); it != englishTips.end(); ++it)
        EXPECT_EQ(japaneseTips.value(it.key()), it.value()) << it.key().toStdString();
}

}  // namespace
