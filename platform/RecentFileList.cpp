/*
 * Keeps a list of absolute paths in memory, newest first, and copies it to and from numbered
 * settings entries. Add and Remove change only the list in memory, so a change reaches the
 * settings when WriteList runs, and ReadList replaces whatever the list held.
 */
#include "RecentFileList.h"

#include <QFileInfo>

#include <algorithm>

#include "SettingsStore.h"

namespace {

constexpr char kSection[] = "Recent File List";

QString Entry(int index)
{
    // Entries count from 1: index 0 is "File1", index 7 is "File8".
    return QStringLiteral("File%1").arg(index + 1);
}

// File names on Windows ignore case; elsewhere two spellings are two files.
bool SameFile(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

}  // namespace

CRecentFileList::CRecentFileList(int size) : m_nSize(size) {}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_paths.removeIf([&absolute](const QString& known) { return SameFile(known, absolute); });
    m_paths.prepend(absolute);
    while (m_paths.size() > m_nSize)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_paths.size())
        m_paths.removeAt(index);
}

void CRecentFileList::ReadList(const SettingsStore& settings)
{
    m_paths.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = settings.GetProfileString(kSection, Entry(i), QString());
        const bool listed =
            std::any_of(m_paths.begin(), m_paths.end(), [&path](const QString& known) { return SameFile(known, path); });
        if (!path.isEmpty() && !listed)
            m_paths.append(path);
    }
}

void CRecentFileList::WriteList(SettingsStore& settings) const
{
    // Every slot is written, so with 3 paths and size 8, "File4" to "File8" become empty; ReadList
    // skips those, and a removed path does not come back.
    for (int i = 0; i < m_nSize; ++i)
        settings.WriteProfileString(kSection, Entry(i), i < m_paths.size() ? m_paths[i] : QString());
}
