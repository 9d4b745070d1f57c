#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// The recent-file list of the File menu: the most recent first, each file
// once, at most `size` entries, kept in the settings store in section
// "Recent File List" as "File1", "File2", ...
class CRecentFileList {
public:
    explicit CRecentFileList(int size = 8);

    // Puts path (made absolute) at the top, dropping an older entry of it and the oldest beyond size.
    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Paths() const { return m_paths; }
    int GetSize() const { return m_nSize; }

    void ReadList(const SettingsStore& settings);
    void WriteList(SettingsStore& settings) const;

private:
    int m_nSize;
    QStringList m_paths;
};
