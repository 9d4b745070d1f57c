#pragma once

#include <QString>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <unistd.h>

// A tmpfs of a few pages mounted on a temporary folder, for the full and the
// read-only drive; only root may mount, so IsMounted() is false otherwise.
class TinyMount {
public:
    explicit TinyMount(const char* size = "size=16k")
    {
        m_bMounted = ::geteuid() == 0 && m_folder.isValid() &&
                     ::mount("tmpfs", Path().toLocal8Bit().constData(), "tmpfs", 0, size) == 0;
    }
    ~TinyMount()
    {
        if (m_bMounted)
            ::umount2(Path().toLocal8Bit().constData(), MNT_DETACH);
    }
    TinyMount(const TinyMount&) = delete;
    TinyMount& operator=(const TinyMount&) = delete;

    bool IsMounted() const { return m_bMounted; }
    QString Path() const { return m_folder.path(); }
    bool MakeReadOnly()
    {
        return ::mount(nullptr, Path().toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QTemporaryDir m_folder;
    bool m_bMounted = false;
};
