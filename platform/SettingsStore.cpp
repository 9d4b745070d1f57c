#include "SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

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
        // The installer writes the machine's value in the 32-bit view of the registry.
#ifdef Q_OS_WIN
        std::make_unique<QSettings>(QSettings::Registry32Format, QSettings::SystemScope, settings::kRegistryKey,
                                    settings::kApplication));
#else
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, settings::kRegistryKey,
                                    settings::kApplication));
#endif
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

// Whether the store keeps the kind of each value (the Windows registry) or
// only text (INI files, where a number and its digits read back the same).
bool KeepsValueKinds(const QSettings& store)
{
#ifdef Q_OS_WIN
    return store.format() == QSettings::NativeFormat || store.format() == QSettings::Registry32Format ||
           store.format() == QSettings::Registry64Format;
#else
    Q_UNUSED(store);
    return false;
#endif
}

// The store holds this number at the key: as a number, or as its digits where
// the store keeps only text.
bool HoldsInt(const QSettings& store, const QString& key, int value)
{
    const QVariant held = store.value(key);
    if (held.typeId() == QMetaType::Int)
        return held.toInt() == value;
    return held.typeId() == QMetaType::QString && !KeepsValueKinds(store) && held.toString() == QString::number(value);
}

}  // namespace

// A value that is missing or not a whole number gives the default, as a
// damaged profile entry must never stop the editor.
// QVariant::toInt cuts a number past 32 bits to its low bits (4294967322
// would read as 26); such a number counts as the nearest 32-bit one instead.
int SettingsStore::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    const QVariant value = m_user->value(Key(section, entry));
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return defaultValue;
    return static_cast<int>(
        std::clamp<qlonglong>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool SettingsStore::HasProfileEntry(const QString& section, const QString& entry) const
{
    return m_user->contains(Key(section, entry));
}

// A value the store already holds, of the same kind, is not written again:
// the file (or registry key) is then rewritten only when something changed,
// and an editor that changed nothing writes nothing as it ends.
void SettingsStore::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    const QString key = Key(section, entry);
    if (HoldsInt(*m_user, key, value))
        return;
    m_user->setValue(key, value);
    m_bUserChanged = true;
}

QString SettingsStore::GetProfileString(const QString& section, const QString& entry,
                                        const QString& defaultValue) const
{
    return m_user->value(Key(section, entry), defaultValue).toString();
}

void SettingsStore::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    const QString key = Key(section, entry);
    const QVariant held = m_user->value(key);
    if (held.typeId() == QMetaType::QString && held.toString() == value)
        return;
    m_user->setValue(key, value);
    m_bUserChanged = true;
}

namespace {

constexpr int kEnglish = 1033;

// An optional minus and one to ten decimal digits (ASCII), a line break
// after them let pass as the number's reading passes it.
bool IsDecimalText(const QString& text)
{
    qsizetype end = text.size();
    if (end > 0 && text[end - 1] == QLatin1Char('\n'))
        --end;
    const qsizetype first = (end > 0 && text[0] == QLatin1Char('-')) ? 1 : 0;
    if (end - first < 1 || end - first > 10)
        return false;
    return std::all_of(text.begin() + first, text.begin() + end,
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The value as a 32-bit number (a DWORD, read as the int it holds), or nothing
// when it is missing, text, or does not fit in 32 bits.
std::optional<int> Number32(const QSettings& store, const QString& key)
{
    const QVariant value = store.value(key);
    if (!value.isValid())
        return std::nullopt;
    qlonglong number = 0;
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
        type == QMetaType::ULongLong) {
        number = value.toLongLong();
    } else if (type == QMetaType::QString && !KeepsValueKinds(store)) {
        const QString text = value.toString();
        if (!IsDecimalText(text))
            return std::nullopt;
        number = text.toLongLong();
    } else {
        return std::nullopt;
    }
    if (number < INT32_MIN || number > static_cast<qlonglong>(UINT32_MAX))
        return std::nullopt;
    return static_cast<int>(static_cast<uint32_t>(number));
}

}  // namespace

bool SettingsStore::EnsureLanguageValue()
{
    const bool existed = !IsUserStoreNew();
    if (m_user->status() == QSettings::AccessError)
        return false;
    if (existed)
        return true;
    WriteLanguage(Number32(*m_machine, QLatin1String(settings::kLanguage)).value_or(kEnglish));
    return m_user->status() == QSettings::NoError;
}

// A user who has run the editor (or the language switch) before has a key;
// the key holds values once created.
bool SettingsStore::IsUserStoreNew() const
{
    return m_user->allKeys().isEmpty();
}

void SettingsStore::WriteLanguage(int language)
{
    m_user->setValue(QLatin1String(settings::kLanguage), language);
    m_user->sync();
}

int SettingsStore::ReadLanguage() const
{
    return Number32(*m_user, QLatin1String(settings::kLanguage)).value_or(kEnglish);
}

// The machine's scope is only read. Changes that could not be written stay
// pending, for the next Sync to try again.
void SettingsStore::Sync()
{
    if (!m_bUserChanged)
        return;
    m_user->sync();
    m_bUserChanged = m_user->status() != QSettings::NoError;
}
