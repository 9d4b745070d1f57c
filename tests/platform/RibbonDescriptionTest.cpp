#include <QFile>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "platform/ribbon/RibbonDescription.h"
#include "platform/ribbon/RibbonKeyTips.h"

namespace {

// Every kind of element in a panel and the application menu, with their attributes.
constexpr char kEveryKind[] = R"xml(<ribbon keyTips="true" tooltipDescriptions="false">
      <applicationButton label="File" keyTip="f">
        <button id="1" label="&amp;New" icon="new"/>
        <button id="2" label="Print" keyTip="P"><menu label="Print"><button id="3" label="Quick"/></menu></button>
        <separator/>
        <recentFiles label="Recent" id="100" count="8"/>
        <mainPanelButton id="4" label="Exit(&amp;X)"/>
      </applicationButton>
      <category label="Home">
        <panel label="Edit" keyTip="D">
          <checkBox id="5" label="Spacing"/>
          <label label="(-5mm/+5mm)"/>
          <comboBox id="6" width="36" editBox="false"/>
          <slider id="7" width="70" min="0" max="100" pos="50"/>
        </panel>
      </category>
      <quickAccess><command id="5"/><command id="9" icon="only-here"/></quickAccess>
    </ribbon>)xml";

TEST(RibbonDescription, ReadsElementsWithTheirAttributes)
{
    const QByteArray xml = kEveryKind;
    QString error;
    const auto ribbon = RibbonDescription::Parse(xml, &error);
    ASSERT_TRUE(ribbon.has_value()) << error.toStdString();
    EXPECT_FALSE(ribbon->tooltipDescriptions);
    EXPECT_EQ(ribbon->applicationKeyTip, "F");
    ASSERT_EQ(ribbon->applicationMenu.size(), 3u);
    EXPECT_EQ(ribbon->applicationMenu[1].menuLabel, "Print");
    EXPECT_EQ(ribbon->applicationMenu[1].menu.at(0).id, 3);
    EXPECT_EQ(ribbon->applicationMenu[2].kind, RibbonElementKind::Separator);
    EXPECT_EQ(ribbon->recentFilesId, 100);
    EXPECT_EQ(ribbon->recentFilesCount, 8);
    EXPECT_EQ(ribbon->applicationBottom.at(0).label, "Exit(&X)");
    const auto& elements = ribbon->categories.at(0).panels.at(0).elements;
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].kind, RibbonElementKind::CheckBox);
    EXPECT_EQ(elements[1].kind, RibbonElementKind::Label);
    EXPECT_EQ(elements[2].width, 36);
    EXPECT_FALSE(elements[2].hasEditBox);
    EXPECT_EQ(elements[3].maximum, 100);
    EXPECT_EQ(elements[3].position, 50);
    EXPECT_EQ(ribbon->FindElement(3)->label, "Quick");
    EXPECT_EQ(ribbon->FindElement(5)->kind, RibbonElementKind::CheckBox) << "the panel's element comes first";
    EXPECT_EQ(ribbon->FindElement(9)->icon, "only-here");
    EXPECT_EQ(ribbon->FindElement(42), nullptr);
}

TEST(RibbonDescription, RefusesMalformedResources)
{
    // An id has to be present, a number and not negative. A slider's position has to lie within
    // its range, and 50 is past the maximum of 10. Unknown elements are refused rather than
    // skipped, as is a label outside a panel.
    const char* cases[] = {
        "",
        "<ribbon><category label=\"Home\">",                                   // unfinished
        "<menu/>",                                                              // wrong root
        "<ribbon><category><panel><button label=\"no id\"/></panel></category></ribbon>",
        "<ribbon><category><panel><button id=\"x\"/></panel></category></ribbon>",
        "<ribbon><category><panel><button id=\"-3\"/></panel></category></ribbon>",
        "<ribbon><category><panel><slider id=\"1\" width=\"70\" min=\"0\" max=\"10\" pos=\"50\"/></panel></category></ribbon>",
        "<ribbon><category><panel><combo id=\"1\"/></panel></category></ribbon>",   // unknown element
        "<ribbon><tabElements><label label=\"only in panels\"/></tabElements></ribbon>",
    };
    for (const char* xml : cases) {
        QString error;
        EXPECT_FALSE(RibbonDescription::Parse(QByteArray(xml), &error).has_value()) << xml;
        EXPECT_FALSE(error.isEmpty()) << xml;
    }
}

// Start-up reads the compiled form: it holds exactly what the XML says, as
// built into the resources too, and anything else is refused rather than half read.
TEST(RibbonDescription, CompiledFormHoldsTheWholeDescriptionAndRefusesDamage)
{
    QFile editorXml(QStringLiteral(":/fabrino/ribbon/307.xml"));
    QFile editorCompiled(QStringLiteral(":/fabrino/ribbon/307.ribbon"));
    ASSERT_TRUE(editorXml.open(QIODevice::ReadOnly));
    ASSERT_TRUE(editorCompiled.open(QIODevice::ReadOnly));
    const auto editor = RibbonDescription::Parse(editorXml.readAll());
    ASSERT_TRUE(editor.has_value());
    EXPECT_EQ(RibbonDescription::FromCompiled(editorCompiled.readAll()), editor);

    const auto everyKind = RibbonDescription::Parse(QByteArray(kEveryKind));
    ASSERT_TRUE(everyKind.has_value());
    const QByteArray compiled = everyKind->Compiled();
    EXPECT_EQ(RibbonDescription::FromCompiled(compiled), everyKind);

    QByteArray otherVersion = compiled;
    otherVersion[5] = char(otherVersion[5] + 1);   // after the 4-byte tag, a 2-byte version
    for (const QByteArray& damaged : {QByteArray(), compiled.left(6), compiled.left(compiled.size() / 2),
                                      compiled.chopped(1), compiled + '\0', otherVersion, editorXml.fileName().toUtf8()})
        EXPECT_FALSE(RibbonDescription::FromCompiled(damaged).has_value()) << damaged.size();
}

TEST(RibbonDescription, DisplayTextDropsMnemonicMarkers)
{
    EXPECT_EQ(RibbonDisplayText("&New"), "New");
    EXPECT_EQ(RibbonDisplayText("Save &As..."), "Save As...");
    EXPECT_EQ(RibbonDisplayText("Quick Print(&Q)"), "Quick Print");
    // A doubled marker stands for a real ampersand and leaves one behind, while a single one goes,
    // even with nothing after it.
    EXPECT_EQ(RibbonDisplayText("Left && Right"), "Left & Right");
    // The hyphen and blank stay here; they are joined only when a button works out its small text.
    EXPECT_EQ(RibbonDisplayText("High- light"), "High- light");
    EXPECT_EQ(RibbonDisplayText("trailing &"), "trailing ");
    // Only a bracketed mnemonic at the very end goes, whatever its character.
    EXPECT_EQ(RibbonDisplayText("Zoom(&1)"), "Zoom");
    // The bracket is not at the end, so only the marker goes. In the next case the doubled marker
    // is an ampersand and no mnemonic, so the brackets stay.
    EXPECT_EQ(RibbonDisplayText("(&Z)oom"), "(Z)oom");
    EXPECT_EQ(RibbonDisplayText("Print(&&)"), "Print(&)");
    // This character takes two QChars, so the bracketed part is five long instead of the four of
    // "(&Q)".
    EXPECT_EQ(RibbonDisplayText(QString::fromUtf8("挿入(&\U0001F600)")), QString::fromUtf8("挿入"));
}

TEST(RibbonKeyTips, ExplicitTipsStayAndTheOthersTakeFreeLettersOfTheirLabels)
{
    // The given tips F and A are settled whatever their labels, even an empty one; the others take
    // the first letter of theirs.
    const QStringList tips = CRibbonKeyTips::Assign({"F", "", "", "", "a"}, {"File", "Home", "View", "Simulation", ""});
    EXPECT_EQ(tips, (QStringList{"F", "H", "V", "S", "A"}));

    // Start takes S, so Stop takes its next free letter; Spacing and Speed too.
    EXPECT_EQ(CRibbonKeyTips::Assign({"", "", "", ""}, {"Start", "Stop", "Spacing", "Speed"}),
              (QStringList{"S", "T", "P", "E"}));
}

TEST(RibbonKeyTips, NoTipIsTheBeginningOfAnother)
{
    QStringList labels;
    for (int i = 0; i < 40; ++i)
        labels << QStringLiteral("Zoom");
    // Forty equal labels soon use up the letters Z, O and M, and these two have no letters at all.
    // With 42 tips to give, single letters and digits are too few, so longer tips have to appear.
    labels << QString() << QString();
    const QStringList tips = CRibbonKeyTips::Assign(QStringList(labels.size(), QString()), labels);
    ASSERT_EQ(tips.size(), labels.size());
    for (qsizetype i = 0; i < tips.size(); ++i) {
        EXPECT_FALSE(tips[i].isEmpty()) << i;
        for (qsizetype j = 0; j < tips.size(); ++j) {
            if (i == j)
                continue;
            // A shorter tip runs as soon as it is typed, so a longer one beginning with it could
            // never be reached. Two equal tips fail here as well.
            EXPECT_FALSE(tips[j].startsWith(tips[i])) << tips[i].toStdString() << " and " << tips[j].toStdString();
        }
    }
}

}  // namespace
