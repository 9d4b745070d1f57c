#pragma once

#include <QString>

// The folder buffer the caller keeps for the library between calls: UTF-16
// units ended by a 0, bytes long. Nothing is read or written past its end,
// whatever it holds.
class DataFolderBuffer {
public:
    DataFolderBuffer(char16_t* buffer, int bytes);

    // The folder, in Qt's separators; empty for no buffer or an empty one.
    QString Read() const;
    // Keeps folder (in the platform's separators) with its ending 0 when it
    // fits; a folder that does not fit empties the buffer, since a cut path
    // names some other folder. False when it was not kept.
    bool Write(const QString& folder);

    // A 0-ended text from the caller, read no further than limit units.
    static QString ReadText(const char16_t* text, int limit);

private:
    char16_t* m_pBuffer;
    int m_nUnits;
};
