#pragma once

#include <QString>

// Every text the library's dialogs show, in its own table of English and
// Japanese (the editor's string tables are the editor's).
enum class BrevikText {
    WriteTitle,
    TransferTitle,
    WritePrompt,
    TransferPrompt,
    FileNameLabel,
    PointCount,
    DestinationLabel,
    AnotherFolder,
    FreeSpace,
    ReadOnlyDrive,
    NoDrive,
    WriteButton,
    CancelButton,
    CloseButton,
    ChooseFolderCaption,
    ConfirmCaption,
    ErrorCaption,
    ReplaceQuestion,
    FolderGone,
    FolderReadOnly,
    FileReadOnly,
    DriveFull,
    NameRefused,
    NameEmpty,
    WriteFailed,
    ManagerTitle,
    ColumnName,
    ColumnDrawing,
    ColumnPoints,
    ColumnSize,
    ColumnModified,
    CopyToDrive,
    CopyToComputer,
    Rename,
    Delete,
    DeleteOne,
    DeleteMany,
    DeleteFailed,
    NameTaken,
    RenameFailed,
    NotADesign,
    DesignCount,
    CopyToDriveCaption,
    CopyToComputerCaption,
    StxFilter,
    FileTooLarge,
    TooManyStitches,
    Unreadable,
    Count
};

// The texts in one language: Japanese for 1041, English for any other value.
class BrevikTexts {
public:
    static constexpr int kEnglish = 1033;
    static constexpr int kJapanese = 1041;

    explicit BrevikTexts(int language = kEnglish) : m_nLanguage(language == kJapanese ? kJapanese : kEnglish) {}

    int Language() const { return m_nLanguage; }
    QString operator()(BrevikText text) const;

    // The table's entry in each language (for the check that none is missing).
    static const char* English(BrevikText text);
    static const char* Japanese(BrevikText text);

private:
    int m_nLanguage;
};
