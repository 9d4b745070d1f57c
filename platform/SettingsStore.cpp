#include "SettingsStore.h"

#include <QDir>
#include <QSettings>

#include "SettingsNames.h"

SettingsStore::SettingsStore(std::unique_ptr<QSettings> user, std::unique_ptr<QSettings> machine)
    : m_user(std::move(user)), m_machine(std::move(machine))
{
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

SettingsStore SettingsStore::ForApplication()
{
    return SettingsStore(
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, settings::kRegistryKey,
                                    settings::kApplication),
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, settings::kRegistryKey,
                                    settings::kApplication));
}

SettingsStore SettingsStore::ForFolder(const QString& folder)
{
    const QDir dir(folder);
    return SettingsStore(std::make_unique<QSettings>(dir.filePath("user.ini"), QSettings::IniFormat),
                         std::make_unique<QSettings>(dir.filePath("machine.ini"), QSettings::IniFormat));
}

namespace {

QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

}  // namespace

// A value that is missing or not a whole number gives the default, as a
// damaged profile entry must never stop the editor.
int SettingsStore::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    const QVariant value = m_user->value(Key(section, entry));
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

void SettingsStore::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    m_user->setValue(Key(section, entry), value);
}

QString SettingsStore::GetProfileString(const QString& section, const QString& entry,
                                        const QString& defaultValue) const
{
    return m_user->value(Key(section, entry), defaultValue).toString();
}

void SettingsStore::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    m_user->setValue(Key(section, entry), value);
}

void SettingsStore::Sync()
{
    m_user->sync();
    m_machine->sync();
}
