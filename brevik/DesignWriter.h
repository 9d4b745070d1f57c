#pragma once

#include <QByteArray>
#include <QString>

#include "BrevikEnvironment.h"

class QWidget;

// How writing a design into a folder ended.
enum class WriteOutcome {
    Written,
    NameEmpty,      // nothing left of the name once trimmed
    NameRefused,    // the folder's file system does not take the name
    FolderGone,     // the folder (the drive) is not there
    FolderReadOnly,
    FileReadOnly,   // the file to replace may not be written
    DriveFull,
    Failed,         // any other failure; nothing was changed
};

// Writing designs into a destination with the same rule as the editor's own
// save: a temporary file beside the target, flushed to the drive, then
// renamed over it (over a link too, which the editor's save follows). On any
// failure the folder holds what it held before.
class DesignWriter {
public:
    explicit DesignWriter(DriveVolume destination) : m_destination(std::move(destination)) {}

    // The name as a design's file name: trimmed, ".stx" added unless it ends so.
    static QString DesignFileName(const QString& typed);
    // The characters the destination's file system refuses in a name (FAT
    // and NTFS: \ / : * ? " < > |; elsewhere /), for the message.
    QString RefusedCharacters() const;
    // What can be told before anything is written: the name, and whether the
    // folder is there and may be written. Written when nothing speaks against it.
    WriteOutcome Check(const QString& fileName) const;
    bool Exists(const QString& fileName) const;
    WriteOutcome Write(const QString& fileName, const QByteArray& bytes) const;
    // Write as the dialogs do it: a file of that name is replaced only after
    // the user agreed, and a write that cannot be done is explained (in a
    // message box over parent). True when written.
    bool WriteAsking(const QString& fileName, const QByteArray& bytes, const BrevikEnvironment& environment,
                     QWidget* parent) const;

    // What the user is told when a write of fileName ended with outcome (not Written).
    QString Message(WriteOutcome outcome, const QString& fileName, const BrevikTexts& texts) const;

    QString PathOf(const QString& fileName) const;
    const DriveVolume& Destination() const { return m_destination; }

private:
    bool IsFatLike() const;
    WriteOutcome CheckName(const QString& fileName) const;
    WriteOutcome WhyWriteFailed(const QString& fileName, qint64 size) const;

    DriveVolume m_destination;
};
