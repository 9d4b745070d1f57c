#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "JapaneseLibrary.h"
#include "QtPrinters.h"
#include "resources/StringTable.h"

namespace {

QString English(int id)
{
    return QString::fromUtf8(FindEnglishString(id));
}

QString Japanese(int id)
{
    return JapaneseResources().LoadString(id);
}

// The picture filter (file patterns a user never reads as words) and the
// status-bar indicators stay as they are in English.
bool StaysEnglish(int id)
{
    return id == 10010 || (id >= 59136 && id <= 59141);
}

TEST(JapaneseStringTableTest, HoldsExactlyTheIdsOfTheEnglishTable)
{
    const QList<int> english = ResourceModule::Editor().OwnStringIds();
    const QList<int> japanese = JapaneseResources().OwnStringIds();
    ASSERT_FALSE(japanese.isEmpty()) << "the library's string table did not load";
    for (int id : english)
        EXPECT_TRUE(japanese.contains(id)) << "string " << id << " has no Japanese text (add it to resources_ja/strings.tsv)";
    for (int id : japanese)
        EXPECT_TRUE(english.contains(id)) << "Japanese string " << id << " has no English original";

    // Each id once: a second line for an id would silently replace the first.
    QFile file(QStringLiteral(":/fabrino_ja/strings.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<int> seen;
    for (const QByteArray& line : file.readAll().split('\n')) {
        bool number = false;
        const int id = line.left(line.indexOf('\t')).toInt(&number);
        if (!number)
            continue;
        EXPECT_FALSE(seen.contains(id)) << "string " << id << " is written twice";
        seen.insert(id);
    }
}

TEST(JapaneseStringTableTest, EveryTextIsTranslatedButTheFilterAndTheIndicators)
{
    for (int id : ResourceModule::Editor().OwnStringIds()) {
        const QString text = Japanese(id);
        EXPECT_FALSE(text.trimmed().isEmpty()) << "string " << id;
        if (StaysEnglish(id)) {
            EXPECT_EQ(text, English(id)) << "string " << id << " must stay as in English";
        } else {
            EXPECT_NE(text, English(id)) << "string " << id << " is still English";
        }
    }
}

TEST(JapaneseStringTableTest, QuotedTextsAreExact)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {155, "ステッチリスト"}, {156, "プレビュー"}, {10011, "振幅"},  {10012, "送り"},
        {10013, "ｴﾝﾄﾞ"},        {10015, "ｽﾀｰﾄ"},     {10016, "ﾙｰﾌﾟ"}, {10027, "属性"},
        {10028, "番号"},         {11136, "この画像を消しますか。"},   {11137, "確認"},
        // The help message is followed by the file's path: its blanks and arrow stay.
        {11135, "ヘルプファイルが見つかりません  ->  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Japanese(c.id), QString::fromUtf8(c.text)) << "string " << c.id;
}

// The printf conversions of a text, in order ("%%" included), so that a
// message composed from the Japanese text takes the same arguments.
QStringList Conversions(const QString& text)
{
    static const QRegularExpression conversion(
        QStringLiteral("%(?:%|[-+ #0]*(?:\\d+|\\*)?(?:\\.(?:\\d+|\\*))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcspn])"));
    QStringList found;
    for (auto it = conversion.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

TEST(JapaneseStringTableTest, FormatConversionsAreTheEnglishOnesInTheSameOrder)
{
    EXPECT_EQ(Conversions(QStringLiteral("Save %s? %3.1f mm, No.% 3d, 100%%")),
              QStringList({"%s", "%3.1f", "% 3d", "%%"}));
    for (int id : ResourceModule::Editor().OwnStringIds())
        EXPECT_EQ(Conversions(Japanese(id)), Conversions(English(id))) << "string " << id;
}

// A command's entry is "prompt\ntooltip title": the Japanese one has a
// title where the English one has one. The document template keeps its
// seven parts, and the file type and extension that the system knows.
TEST(JapaneseStringTableTest, KeepsTheShapeOfEveryEntry)
{
    for (int id : ResourceModule::Editor().OwnStringIds()) {
        if (id == 128)
            continue;
        EXPECT_EQ(Japanese(id).count(QLatin1Char('\n')), English(id).count(QLatin1Char('\n'))) << "string " << id;
        EXPECT_EQ(JapaneseResources().TooltipTitle(id).isEmpty(), ResourceModule::Editor().TooltipTitle(id).isEmpty())
            << "string " << id;
    }
    const QStringList english = English(128).split(QLatin1Char('\n'));
    const QStringList japanese = Japanese(128).split(QLatin1Char('\n'));
    ASSERT_EQ(japanese.size(), english.size());
    for (int part : {1, 2, 4, 5, 6})
        EXPECT_EQ(japanese[part], english[part]) << "part " << part << " of the document template";
    EXPECT_TRUE(japanese[3].endsWith(QStringLiteral("(*.stx)"))) << japanese[3].toStdString();
}

}  // namespace
