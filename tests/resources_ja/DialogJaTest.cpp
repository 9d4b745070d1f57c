/*
 * Holds the dialog resources of the Japanese library against those of the editor's own module. The
 * extra settings dialog goes through the template parser and is compared control by control at the
 * same index, while the about box is read as plain JSON and compared by its keys and lines. Both
 * tests assert equal counts before their loops, because the loops index both sides with the
 * English count.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "JapaneseLibrary.h"
#include "QtPrinters.h"
#include "platform/dialog/DialogTemplate.h"
#include "resources/CommandIds.h"

namespace {

// A failed parse is recorded as a test failure and an empty template comes back, so the caller can
// go on comparing without checking for a missing value.
DialogTemplate Layout(const ResourceModule& resources, int id)
{
    QString error;
    auto layout = DialogTemplate::Parse(resources.LoadResource(ResourceType::Dialog, id), &error);
    EXPECT_TRUE(layout.has_value()) << "dialog " << id << ": " << error.toStdString();
    return layout.value_or(DialogTemplate());
}

// The same controls in the same tab order, with the same ids, kinds and
// flags (so the radio groups and the hidden control stay), in the same
// font; only positions and words differ.
TEST(JapaneseDialogTest, ExtraSettingsHasTheEnglishControls)
{
    const DialogTemplate english = Layout(ResourceModule::Editor(), ids::IDD_DETAIL);
    const DialogTemplate japanese = Layout(JapaneseResources(), ids::IDD_DETAIL);
    ASSERT_EQ(japanese.controls.size(), english.controls.size());
    EXPECT_EQ(japanese.fontFamily, english.fontFamily);
    EXPECT_NE(japanese.caption, english.caption);
    for (size_t i = 0; i < english.controls.size(); ++i) {
        const DialogControlTemplate& e = english.controls[i];
        const DialogControlTemplate& j = japanese.controls[i];
        EXPECT_EQ(j.id, e.id) << "control " << i;
        EXPECT_EQ(int(j.kind), int(e.kind)) << "control " << i;
        EXPECT_EQ(j.flags, e.flags) << "control " << i;
        // Emptiness must agree in both directions: a lost translation would otherwise pass the
        // check below, as an empty text also differs from the English one.
        EXPECT_EQ(j.text.isEmpty(), e.text.isEmpty()) << "control " << i;
        if (!e.text.isEmpty() && e.text != QLatin1String("OK")) {
            EXPECT_NE(j.text, e.text) << "control " << i << " is still English";
        }
        // A control may touch the dialog's edge: in a dialog 200 wide, one at x 150 with width 50
        // ends at pixel 199 and is inside.
        EXPECT_TRUE(QRect(QPoint(0, 0), japanese.size).contains(j.rect) || e.kind == DialogControlKind::ComboBox)
            << "control " << i << " lies outside the dialog";
    }
}

TEST(JapaneseDialogTest, AboutBoxHasTheEnglishLinesInJapanese)
{
    const QJsonObject english = QJsonDocument::fromJson(ResourceModule::Editor().LoadResource(ResourceType::Dialog, ids::IDD_ABOUTBOX)).object();
    const QJsonObject japanese = QJsonDocument::fromJson(JapaneseResources().LoadResource(ResourceType::Dialog, ids::IDD_ABOUTBOX)).object();
    EXPECT_EQ(japanese.keys(), english.keys());
    EXPECT_EQ(japanese.value("icon"), english.value("icon"));
    EXPECT_NE(japanese.value("caption"), english.value("caption"));
    const QJsonArray englishLines = english.value("lines").toArray();
    const QJsonArray japaneseLines = japanese.value("lines").toArray();
    ASSERT_EQ(japaneseLines.size(), englishLines.size());
    for (qsizetype i = 0; i < englishLines.size(); ++i)
        EXPECT_NE(japaneseLines[i], englishLines[i]) << "line " << i;
    EXPECT_TRUE(japaneseLines[0].toString().contains("1.00")) << "the version number stays";
}

}  // namespace
