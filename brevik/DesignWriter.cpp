/*
 * Decides whether a design can go into a folder, writes it there and puts a failure into words.
 * Check looks at the name first and the folder second, and Write begins with Check, so it can be
 * called on its own. WriteAsking is the interactive path: check, question before replacing, write,
 * message. In the checks WriteOutcome::Written means only that there is no objection yet.
 */
#include "DesignWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "BrevikPrompter.h"
#include "document/AtomicFile.h"

namespace {

constexpr char kStxSuffix[] = ".stx";
// Windows' limit for a name and what Linux, macOS and the FAT family's long names take.
constexpr int kLongestName = 255;

}  // namespace

QString DesignWriter::DesignFileName(const QString& typed)
{
    QString name = typed.trimmed();
    // " rose " becomes "rose.stx" and "Rose.STX" stays as it is. A blank name stays empty instead
    // of becoming ".stx", so that CheckName can report NameEmpty.
    if (!name.isEmpty() && !name.endsWith(QLatin1String(kStxSuffix), Qt::CaseInsensitive))
        name += QLatin1String(kStxSuffix);
    return name;
}

// Flash drives and the machine's memory are FAT or exFAT; an NTFS stick
// refuses the same characters.
bool DesignWriter::IsFatLike() const
{
    // The type names in the list are lower case, so the reported one is lowered before it is
    // compared.
    const QByteArray type = m_destination.fileSystemType.toLower();
    for (const char* fat : {"vfat", "fat", "fat12", "fat16", "fat32", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk"})
        if (type == fat)
            return true;
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

QString DesignWriter::RefusedCharacters() const
{
    return IsFatLike() ? QStringLiteral("\\ / : * ? \" < > |") : QStringLiteral("/");
}

WriteOutcome DesignWriter::CheckName(const QString& fileName) const
{
    if (fileName.isEmpty())
        return WriteOutcome::NameEmpty;
    // "." and ".." name directories, a slash would lead into another folder, and a 0 would cut the
    // path short where it is passed on as a C string. The length includes the suffix and counts
    // UTF-16 units, not bytes.
    if (fileName == QLatin1String(".") || fileName == QLatin1String("..") || fileName.size() > kLongestName ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)))
        return WriteOutcome::NameRefused;
    if (IsFatLike()) {
        for (const QChar c : fileName)
            if (c.unicode() < 0x20 || QStringLiteral("\\:*?\"<>|").contains(c))
                return WriteOutcome::NameRefused;
        // FAT drops a trailing dot or blank, so the file would get another name.
        if (fileName.endsWith(QLatin1Char('.')) || fileName.endsWith(QLatin1Char(' ')))
            return WriteOutcome::NameRefused;
    }
    return WriteOutcome::Written;
}

QString DesignWriter::PathOf(const QString& fileName) const
{
    return QDir(m_destination.rootPath).filePath(fileName);
}

bool DesignWriter::Exists(const QString& fileName) const
{
    return QFileInfo::exists(PathOf(fileName));
}

WriteOutcome DesignWriter::Check(const QString& fileName) const
{
    const WriteOutcome name = CheckName(fileName);
    if (name != WriteOutcome::Written)
        return name;
    const QFileInfo folder(m_destination.rootPath);
    if (!folder.isDir())
        return WriteOutcome::FolderGone;
    // The destination was described when it was listed; QStorageInfo and the folder are asked
    // again because the drive's state may have changed since.
    if (m_destination.readOnly || QStorageInfo(m_destination.rootPath).isReadOnly() || !folder.isWritable())
        return WriteOutcome::FolderReadOnly;
    return WriteOutcome::Written;
}

WriteOutcome DesignWriter::Write(const QString& fileName, const QByteArray& bytes) const
{
    // WriteAsking has checked already, but the drive can be pulled out while its question is open,
    // so the check is made again right before writing.
    const WriteOutcome checked = Check(fileName);
    if (checked != WriteOutcome::Written)
        return checked;
    // A drive may come from anywhere, and a link on it lead out of it: the
    // design goes onto the drive in the link's place.
    if (WriteFileAtomically(PathOf(fileName).toStdString(), bytes.constData(), static_cast<size_t>(bytes.size()),
                            LinkAtPath::Replace))
        return WriteOutcome::Written;
    return WhyWriteFailed(fileName, bytes.size());
}

bool DesignWriter::WriteAsking(const QString& fileName, const QByteArray& bytes, const BrevikEnvironment& environment,
                               QWidget* parent) const
{
    const BrevikTexts& texts = environment.texts;
    WriteOutcome outcome = Check(fileName);
    // The question comes only after a passed check, so nobody is asked to replace a file in a
    // folder that cannot be written. A no returns without a message, since the user already knows
    // the outcome.
    if (outcome == WriteOutcome::Written && Exists(fileName) &&
        !environment.prompter->Ask(parent, texts(BrevikText::ConfirmCaption),
                                   texts(BrevikText::ReplaceQuestion).arg(fileName, m_destination.name)))
        return false;
    if (outcome == WriteOutcome::Written)
        outcome = Write(fileName, bytes);
    if (outcome != WriteOutcome::Written)
        environment.prompter->Tell(parent, texts(BrevikText::ErrorCaption), Message(outcome, fileName, texts),
                                   BrevikPrompter::Icon::Error);
    return outcome == WriteOutcome::Written;
}

// The atomic write tells only that it failed; the folder as it is now tells why.
WriteOutcome DesignWriter::WhyWriteFailed(const QString& fileName, qint64 size) const
{
    const QFileInfo folder(m_destination.rootPath);
    // The order matters: a missing folder is not writable either and would otherwise be reported
    // as read-only.
    if (!folder.isDir())
        return WriteOutcome::FolderGone;
    const QStorageInfo storage(m_destination.rootPath);
    if (storage.isReadOnly() || !folder.isWritable())
        return WriteOutcome::FolderReadOnly;
    const QFileInfo file(PathOf(fileName));
    // Something other than a plain file under this name, such as a directory, is reported as
    // FileReadOnly too.
    if (file.exists() && (!file.isFile() || IsReadOnlyFile(file.filePath().toStdString())))
        return WriteOutcome::FileReadOnly;
    // Room for the new file beside the old one, in whole blocks.
    const qint64 block = storage.blockSize() > 0 ? storage.blockSize() : 4096;
    // Rounding up to whole blocks adds less than one block: 10000 bytes with blocks of 4096 take
    // 12288, and the test asks for 14096. A negative figure means the free space is unknown, so
    // the drive is not called full.
    if (storage.bytesAvailable() >= 0 && storage.bytesAvailable() < size + block)
        return WriteOutcome::DriveFull;
    return WriteOutcome::Failed;
}

QString DesignWriter::Message(WriteOutcome outcome, const QString& fileName, const BrevikTexts& texts) const
{
    const QString& where = m_destination.name;
    switch (outcome) {
    case WriteOutcome::Written: return {};
    case WriteOutcome::NameEmpty: return texts(BrevikText::NameEmpty);
    // Handing over all the strings in one arg call fills the places in a single pass, so a file
    // name that contains "%2" is not itself filled in.
    case WriteOutcome::NameRefused: return texts(BrevikText::NameRefused).arg(fileName, where, RefusedCharacters());
    case WriteOutcome::FolderGone: return texts(BrevikText::FolderGone).arg(where);
    case WriteOutcome::FolderReadOnly: return texts(BrevikText::FolderReadOnly).arg(where);
    case WriteOutcome::FileReadOnly: return texts(BrevikText::FileReadOnly).arg(fileName, where);
    case WriteOutcome::DriveFull: return texts(BrevikText::DriveFull).arg(fileName, where);
    case WriteOutcome::Failed: break;
    }
    return texts(BrevikText::WriteFailed).arg(fileName, where);
}
