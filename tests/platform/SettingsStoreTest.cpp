/*
 * Plants INI files in a temporary folder, user.ini for the user's values and machine.ini for the
 * installation's, and checks what a settings store opened on that folder makes of them. The files
 * are written through plain QSettings objects that are destroyed before the store opens, because
 * their destructor is what brings pending values to the file. The language tests call
 * EnsureLanguageValue before ReadLanguage, as a start of the program would, and then look at
 * user.ini itself where it matters. The profile tests cover defaults, numbers past 32 bits, and
 * when a Sync rewrites the file.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "platform/SettingsNames.h"
#include "platform/SettingsStore.h"

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void WriteIni(const char* file, const char* key, const QVariant& value)
    {
        // Lives only for this call: its destructor flushes the value, so a store opened afterwards
        // finds it in the file.
        QSettings ini(QDir(folder.path()).filePath(file), QSettings::IniFormat);
        ini.setValue(key, value);
    }
    QVariant ReadUser(const char* key)
    {
        // A missing key comes back as an invalid QVariant, which lets a test tell "never stored"
        // from "stored as the default".
        return QSettings(QDir(folder.path()).filePath("user.ini"), QSettings::IniFormat).value(key);
    }

    QTemporaryDir folder;
};

TEST_F(LanguageTest, FirstRunCopiesTheMachineValueWhenItIsANumber)
{
    struct Case {
        const char* name;
        // nullopt means that no machine.ini is written at all, which is a different case from a
        // value that is no number.
        std::optional<QVariant> machine;
        int expected;
    };
    const Case cases[] = {
        {"no machine value", std::nullopt, 1033},
        {"Japanese installation", QVariant(1041), 1041},
        {"another language", QVariant(1042), 1042},
        {"machine value stored as text", QVariant(QStringLiteral("Japanese")), 1033},
        {"machine value too large for 32 bits", QVariant(QStringLiteral("99999999999")), 1033},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The fixture takes the new empty folder and `dir` takes the old one, which is removed at
        // the end of the round. Without the swap the language stored by the first case would make
        // every later case a later run, and nothing would be copied.
        folder.swap(dir);
        if (c.machine)
            WriteIni("machine.ini", settings::kLanguage, *c.machine);
        SettingsStore store = SettingsStore::ForFolder(folder.path());
        EXPECT_TRUE(store.EnsureLanguageValue()) << c.name;
        EXPECT_EQ(store.ReadLanguage(), c.expected) << c.name;
        // The fallback is stored too, not just a copied value. A missing key would give 0 from
        // toInt, so this fails if EnsureLanguageValue merely left the default to ReadLanguage.
        EXPECT_EQ(ReadUser(settings::kLanguage).toInt(), c.expected) << c.name << ": stored for the next start";
    }
}

TEST_F(LanguageTest, LaterRunsKeepTheUsersValue)
{
    // The two files disagree on purpose: a copy from the machine would turn the user's 1033 into
    // 1041.
    WriteIni("machine.ini", settings::kLanguage, 1041);
    WriteIni("user.ini", settings::kLanguage, 1033);
    SettingsStore store = SettingsStore::ForFolder(folder.path());
    EXPECT_TRUE(store.EnsureLanguageValue());
    EXPECT_EQ(store.ReadLanguage(), 1033);
}

TEST_F(LanguageTest, UserWithoutLanguageValueIsNoFirstRun)
{
    // The key exists (the editor stored a zoom), the language was never written:
    // the machine's value is not copied, and the missing value means English.
    WriteIni("machine.ini", settings::kLanguage, 1041);
    WriteIni("user.ini", "Settings/LatestZoom", 26);
    SettingsStore store = SettingsStore::ForFolder(folder.path());
    EXPECT_TRUE(store.EnsureLanguageValue());
    EXPECT_EQ(store.ReadLanguage(), 1033);
    // ReadLanguage gives 1033 for a missing value and for a stored 1033 alike, so only the key
    // itself shows that nothing was written.
    EXPECT_FALSE(ReadUser(settings::kLanguage).isValid());
}

TEST_F(LanguageTest, LanguageThatIsNoNumberMeansEnglish)
{
    // Texts that a lenient parser would take for a number: "1041 Japanese", "+1041" and " 1041"
    // start well enough for atoi, 4294967296 is 2 to the power of 32 and would wrap to 0, and the
    // last entry uses full-width digits, which are Unicode digits but not ASCII ones.
    const QVariant values[] = {QStringLiteral("Japanese"), QStringLiteral("1041 Japanese"), QStringLiteral(""),
                               QStringLiteral("0x411"), QStringLiteral("4294967296"),
                               QStringLiteral("-"), QStringLiteral("+1041"), QStringLiteral(" 1041"),
                               QStringLiteral("10410000000"), QString::fromUtf8("１０４１")};
    for (const QVariant& value : values) {
        QTemporaryDir dir;
        folder.swap(dir);
        // With the key present in user.ini this is no first run, so EnsureLanguageValue has
        // nothing to copy and still reports success.
        WriteIni("user.ini", settings::kLanguage, value);
        SettingsStore store = SettingsStore::ForFolder(folder.path());
        EXPECT_TRUE(store.EnsureLanguageValue());
        EXPECT_EQ(store.ReadLanguage(), 1033) << value.toString().toStdString();
    }
    // An INI file keeps no kinds: the digits of a number are that number.
    WriteIni("user.ini", settings::kLanguage, 1041);
    // Replaces the full-width text of the last round in the same folder, so only the form of the
    // value differs between failing and passing.
    EXPECT_EQ(SettingsStore::ForFolder(folder.path()).ReadLanguage(), 1041);
}

TEST_F(LanguageTest, UnwritableUserStoreIsReported)
{
    // A folder where the user's file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir(folder.path()).mkdir("user.ini"));
    SettingsStore store = SettingsStore::ForFolder(folder.path());
    // False says that the language could not be stored. Reading still works and gives the
    // fallback, so a caller can go on after the failure.
    EXPECT_FALSE(store.EnsureLanguageValue());
    EXPECT_EQ(store.ReadLanguage(), 1033);
}

TEST(SettingsStoreTest, ProfileValuesFallBackToTheirDefaults)
{
    QTemporaryDir folder;
    {
        // The block ends this writer before the store opens the same file.
        QSettings ini(QDir(folder.path()).filePath("user.ini"), QSettings::IniFormat);
        ini.setValue("Settings/LatestZoom", 26);
        ini.setValue("Settings/CustomZoom", "large");
        ini.setValue("Settings/Huge", "4294967322");
        ini.setValue("Settings/Tiny", "-99999999999");
    }
    SettingsStore store = SettingsStore::ForFolder(folder.path());
    EXPECT_EQ(store.GetProfileInt(settings::kSectionSettings, settings::kLatestZoom, 10), 26);
    // "large" is no number, so the caller's default of 10 is returned, just as for an entry that
    // does not exist.
    EXPECT_EQ(store.GetProfileInt(settings::kSectionSettings, settings::kCustomZoom, 10), 10);
    // Past 32 bits: the nearest 32-bit number, not the low 32 bits (26 here).
    EXPECT_EQ(store.GetProfileInt(settings::kSectionSettings, "Huge", 10), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(store.GetProfileInt(settings::kSectionSettings, "Tiny", 10), -2147483647 - 1);
    EXPECT_EQ(store.GetProfileInt(settings::kSectionSettings, settings::kPreviewZoom, 40), 40);
    store.WriteProfileString(settings::kSectionDesignPath, settings::kStxDesign, "/home/u/Patterns/");
    store.Sync();
    // Read through a second store after Sync, so the path has to come back from outside the object
    // that wrote it.
    EXPECT_EQ(SettingsStore::ForFolder(folder.path())
                  .GetProfileString(settings::kSectionDesignPath, settings::kStxDesign, ""),
              "/home/u/Patterns/");
}

// Writing what the store already holds leaves the file as it is: a line the
// store would drop on rewriting it stays. A changed value rewrites it.
TEST(SettingsStoreTest, UnchangedValuesLeaveTheFileAlone)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("user.ini");
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("Settings/LatestZoom", 26);
        ini.setValue("Settings/Name", "pattern");
    }
    {
        // Appended only after the QSettings above is gone, as its own write would drop the line
        // again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("; kept\n");
    }
    // Reads the bytes directly, because a settings reader skips the comment line that serves as
    // the marker.
    const auto fileText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    };
    SettingsStore store = SettingsStore::ForFolder(folder.path());
    store.WriteProfileInt(settings::kSectionSettings, settings::kLatestZoom, 26);
    store.WriteProfileString(settings::kSectionSettings, "Name", "pattern");
    store.Sync();
    EXPECT_TRUE(fileText().contains("; kept"));

    // The changes run in this order on one file and build on each other: Name goes from "pattern"
    // to 5 and then to "Pattern". The checks after the loop depend on that order.
    const struct {
        const char* what;
        std::function<void(SettingsStore&)> write;
    } changes[] = {
        {"another number", [](SettingsStore& s) { s.WriteProfileInt(settings::kSectionSettings, settings::kLatestZoom, 27); }},
        {"a number for a text", [](SettingsStore& s) { s.WriteProfileInt(settings::kSectionSettings, "Name", 5); }},
        {"another text", [](SettingsStore& s) { s.WriteProfileString(settings::kSectionSettings, "Name", "Pattern"); }},
        {"a new entry", [](SettingsStore& s) { s.WriteProfileString(settings::kSectionSettings, "Other", ""); }},
    };
    for (const auto& change : changes) {
        {
            // The rewrite of the round before has dropped the marker, so each round needs a new
            // one, placed before the store opens the file.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("; kept\n");
        }
        SettingsStore changed = SettingsStore::ForFolder(folder.path());
        change.write(changed);
        changed.Sync();
        EXPECT_FALSE(fileText().contains("; kept")) << change.what;
    }
    const SettingsStore reread = SettingsStore::ForFolder(folder.path());
    EXPECT_EQ(reread.GetProfileInt(settings::kSectionSettings, settings::kLatestZoom, 0), 27);
    EXPECT_EQ(reread.GetProfileString(settings::kSectionSettings, "Name", ""), "Pattern");
    // Presence is asked for, not the text: GetProfileString could not tell a stored text that
    // equals its default from a missing entry.
    EXPECT_TRUE(reread.HasProfileEntry(settings::kSectionSettings, "Other"));
}

}  // namespace
