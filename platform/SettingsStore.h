#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

// The per-user settings (profile sections and "Language") and the machine's
// "Language", on QSettings. The application uses the platform's native store
// under velkor/Fabrino; tests point both scopes at files in a folder of their own.
class SettingsStore {
public:
    SettingsStore(std::unique_ptr<QSettings> user, std::unique_ptr<QSettings> machine);
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    static SettingsStore ForApplication();
    static SettingsStore ForFolder(const QString& folder);

    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& entry, int value);
    QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) const;
    void WriteProfileString(const QString& section, const QString& entry, const QString& value);
    // The entry is stored, whatever its value (an empty text too).
    bool HasProfileEntry(const QString& section, const QString& entry) const;

    // Prepares the user's "Language" value, first thing at start-up: on the
    // user's first run (nothing stored for the user yet) it copies the
    // machine's value when that is a 32-bit number, else stores 1033. False
    // when the user's store can be neither read nor written.
    bool EnsureLanguageValue();
    // The user's "Language" when it is a 32-bit number, else 1033.
    int ReadLanguage() const;
    // Stores "Language" as a 32-bit number at once; a failed write is not reported.
    void WriteLanguage(int language);
    // Nothing is stored for the user yet: the user's key does not exist.
    bool IsUserStoreNew() const;

    // The user's scope itself, for the values outside the profile sections.
    // What is written through it is written to storage at the next Sync.
    QSettings& User()
    {
        m_bUserChanged = true;
        return *m_user;
    }

    // Writes pending changes to storage. A store that wrote nothing since
    // leaves storage alone: QSettings would read the whole file again.
    void Sync();

private:
    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
    bool m_bUserChanged = false;
};
