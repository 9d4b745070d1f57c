/*
 * Holds the wording of the library's dialogs as one constant table, a row per text with its
 * English and Japanese form. A lookup uses the enum value directly as the row number, so the table
 * must have exactly one row for each value, in the enum's order. Two compile-time checks enforce
 * this, and a new text therefore needs its enumerator and its row at the same position. The
 * language is chosen only when a text is fetched through a BrevikTexts object; the static
 * functions read one column whatever the language.
 */
#include "BrevikTexts.h"

#include <iterator>

namespace {

// Plain pointers to string literals keep the table a compile-time constant, which is what lets its
// order be checked by static_assert.
struct Entry {
    // Not used by the lookup itself; it is there for InOrder to compare with the row's position.
    BrevikText id;
    const char* english;
    // The placeholders go by number, not by place, so a translation may turn them round: the
    // Japanese FileReadOnly has %2 before %1, and the caller still supplies the name first and the
    // place second.
    const char* japanese;
};

// In the order of BrevikText. %1, %2 and %3 are filled in by the caller.
constexpr Entry kTexts[] = {
    {BrevikText::WriteTitle, "Write a Design", "模様の書き込み"},
    {BrevikText::TransferTitle, "Transfer STX", "STX 転送"},
    {BrevikText::WritePrompt, "Write a design to USB flash drive or sewing machin.",
     "模様を USB フラッシュドライブまたはミシンに書き込みます。"},
    {BrevikText::TransferPrompt, "Transfer composed stitch data to the flash drive.",
     "作成したステッチデータを USB フラッシュドライブに転送します。"},
    {BrevikText::FileNameLabel, "File name:", "ファイル名:"},
    {BrevikText::PointCount, "%1 points", "ステッチポイント %1 個"},
    {BrevikText::DestinationLabel, "Drives:", "ドライブ:"},
    {BrevikText::AnotherFolder, "Another folder…", "別のフォルダー…"},
    {BrevikText::FreeSpace, "%1 free", "空き %1"},
    {BrevikText::ReadOnlyDrive, "read-only", "読み取り専用"},
    {BrevikText::NoDrive, "No flash drive or sewing machine is connected.",
     "フラッシュドライブまたはミシンが接続されていません。"},
    {BrevikText::WriteButton, "Write", "書き込み"},
    {BrevikText::CancelButton, "Cancel", "キャンセル"},
    {BrevikText::CloseButton, "Close", "閉じる"},
    {BrevikText::ChooseFolderCaption, "Choose a Folder", "フォルダーの選択"},
    {BrevikText::ConfirmCaption, "Confirm", "確認"},
    {BrevikText::ErrorCaption, "Error", "エラー"},
    {BrevikText::ReplaceQuestion, "\"%1\" already exists on %2.\nDo you want to replace it?",
     "「%1」は %2 に既にあります。\n置き換えますか。"},
    {BrevikText::FolderGone, "%1 is no longer there; the drive may have been removed.\nNothing was written.",
     "%1 が見つかりません。ドライブが取り外された可能性があります。\n何も書き込まれていません。"},
    {BrevikText::FolderReadOnly, "%1 is read-only.\nNothing was written.",
     "%1 は読み取り専用です。\n何も書き込まれていません。"},
    {BrevikText::FileReadOnly, "\"%1\" on %2 is read-only and cannot be replaced.\nNothing was written.",
     "%2 の「%1」は読み取り専用のため置き換えられません。\n何も書き込まれていません。"},
    {BrevikText::DriveFull, "There is not enough free space on %2 for \"%1\".\nNothing was changed on the drive.",
     "%2 に「%1」を書き込む空き容量がありません。\nドライブの内容は変更されていません。"},
    {BrevikText::NameRefused,
     "The name \"%1\" cannot be used on %2.\nA file name there may not contain any of these characters: %3",
     "「%1」という名前は %2 では使えません。\nファイル名に次の文字は使えません: %3"},
    {BrevikText::NameEmpty, "Enter a file name for the design.", "模様のファイル名を入力してください。"},
    {BrevikText::WriteFailed, "\"%1\" could not be written to %2.\nNothing was changed on the drive.",
     "「%1」を %2 に書き込めませんでした。\nドライブの内容は変更されていません。"},
    {BrevikText::ManagerTitle, "File Manager", "ファイル管理"},
    {BrevikText::ColumnName, "Name", "名前"},
    {BrevikText::ColumnDrawing, "Design", "模様"},
    {BrevikText::ColumnPoints, "Points", "ポイント数"},
    {BrevikText::ColumnSize, "Size", "サイズ"},
    {BrevikText::ColumnModified, "Modified", "更新日時"},
    {BrevikText::CopyToDrive, "Copy to Drive…", "ドライブへコピー…"},
    {BrevikText::CopyToComputer, "Copy to Computer…", "コンピューターへコピー…"},
    {BrevikText::Rename, "Rename", "名前の変更"},
    {BrevikText::Delete, "Delete", "削除"},
    {BrevikText::DeleteOne, "Delete \"%1\" from %2?", "%2 から「%1」を削除しますか。"},
    {BrevikText::DeleteMany, "Delete the %1 selected designs from %2?", "%2 から選択した %1 個の模様を削除しますか。"},
    {BrevikText::DeleteFailed, "\"%1\" could not be deleted.", "「%1」を削除できませんでした。"},
    {BrevikText::NameTaken, "A design named \"%1\" already exists there.", "「%1」という名前の模様は既にあります。"},
    {BrevikText::RenameFailed, "\"%1\" could not be renamed.", "「%1」の名前を変更できませんでした。"},
    {BrevikText::NotADesign, "\"%1\" is not a design the machine can read:\n%2",
     "「%1」はミシンが読み込める模様ではありません:\n%2"},
    {BrevikText::DesignCount, "%1 designs", "模様 %1 個"},
    {BrevikText::CopyToDriveCaption, "Copy Designs to the Drive", "ドライブへコピーする模様"},
    {BrevikText::CopyToComputerCaption, "Copy Designs to a Folder", "模様のコピー先フォルダー"},
    {BrevikText::StxFilter, "Created Stitch (*.stx)", "作成ステッチ (*.stx)"},
    {BrevikText::FileTooLarge, "Exceed limit of file size as STX format.", "STX 形式のファイルサイズの上限を超えています。"},
    {BrevikText::TooManyStitches, "Exceed limit of stitch number as STX format.",
     "STX 形式のステッチ数の上限を超えています。"},
    {BrevikText::Unreadable, "The file cannot be read.", "ファイルを読み込めません。"},
};
// The enum counts from 0, so Count equals the number of texts before it. The array takes its
// length from its rows, and a forgotten or surplus row stops the build here.
static_assert(std::size(kTexts) == static_cast<size_t>(BrevikText::Count), "one entry for every text");

// Catches what the length check cannot, two rows exchanged. With the CancelButton and CloseButton
// rows swapped, row 12 would carry id 13 and the result would be false.
constexpr bool InOrder()
{
    for (size_t i = 0; i < std::size(kTexts); ++i)
        if (kTexts[i].id != static_cast<BrevikText>(i))
            return false;
    return true;
}
static_assert(InOrder(), "the table is in the order of BrevikText");

// Returns a row for whatever value comes in. A negative value turns into a huge size_t, and Count
// itself is one past the last row; both fail the range test and get row 0, the WriteTitle text,
// instead of reading beyond the table.
const Entry& Find(BrevikText text)
{
    const auto index = static_cast<size_t>(text);
    return kTexts[index < std::size(kTexts) ? index : 0];
}

}  // namespace

QString BrevikTexts::operator()(BrevikText text) const
{
    // The constructor has already reduced the language to one of two values, so anything that is
    // not Japanese is English. The literals are decoded as UTF-8, so the compiler must store them
    // in that encoding, or the Japanese and the "…" in the English come out garbled. Each call
    // builds a new QString, which the caller can fill in freely.
    return QString::fromUtf8(m_nLanguage == kJapanese ? Japanese(text) : English(text));
}

const char* BrevikTexts::English(BrevikText text)
{
    // The pointer leads to a string literal: it stays valid for as long as the library is loaded
    // and must not be freed. Placeholders are still unfilled.
    return Find(text).english;
}

const char* BrevikTexts::Japanese(BrevikText text)
{
    return Find(text).japanese;
}
