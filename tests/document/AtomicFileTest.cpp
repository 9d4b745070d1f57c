// The atomic save's temporary files: names that fit beside any file name the
// system takes, and what a killed save leaves behind, cleared by the next save.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "document/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    return (lead >> 3) == 0x1E ? 4 : 0;
}

bool IsValidUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        m_dir = fs::temp_directory_path() / ("fabrino-atomic-" + std::to_string(random()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Others(const std::vector<std::string>& known) const
    {
        std::vector<std::string> others;
        for (const std::string& name : Listing())
            if (std::find(known.begin(), known.end(), name) == known.end())
                others.push_back(name);
        return others;
    }
    static bool Save(const std::string& path, const std::string& bytes)
    {
        return WriteFileAtomically(path, bytes.data(), bytes.size());
    }
    // A save killed half way, as a kill or a power cut would end it: the
    // file size limit stops the process (SIGXFSZ) in the middle of its write.
    static void KilledSave(const std::string& path)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit small{100, 100};
            setrlimit(RLIMIT_FSIZE, &small);
            Save(path, std::string(4000, 'x'));
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Age(const std::string& name, std::chrono::minutes age) const
    {
        fs::last_write_time(m_dir / name, fs::file_time_type::clock::now() - age);
    }

    fs::path m_dir;
};

// Names up to the system's 255 bytes, ASCII and Japanese (three bytes a
// character in UTF-8): each saves in place, and a killed save's temporary
// file beside it is a hidden name the system takes, cut between characters.
TEST_F(AtomicFileTest, LongNamesSaveInPlace)
{
    const std::vector<std::string> names = {
        "rose.stx",
        std::string(235, 'a') + ".stx",   // 239 bytes: the longest whose temporary name is not cut
        std::string(236, 'a') + ".stx",
        std::string(251, 'a') + ".stx",   // 255 bytes
        Repeat("\xE8\x8A\xB1", 80) + ".stx",         // 80 x U+82B1, 244 bytes
        "a" + Repeat("\xE8\x8A\xB1", 82) + ".stx",   // cut 222 bytes in: inside a character
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ASSERT_TRUE(Save(PathOf(name), "first"));
        ASSERT_TRUE(Save(PathOf(name), "second"));
        EXPECT_EQ(Read(PathOf(name)), "second");
        EXPECT_EQ(Listing(), std::vector<std::string>{name});

        KilledSave(PathOf(name));
        EXPECT_EQ(Read(PathOf(name)), "second");
        const std::vector<std::string> left = Others({name});
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].front(), '.');
        EXPECT_LE(left[0].size(), 255u);
        EXPECT_TRUE(IsValidUtf8(left[0])) << left[0];
    }
}

// Only our own temporary files of the saved target go, and only once no save
// can still be writing them: a kill leaves them, a later save clears them.
TEST_F(AtomicFileTest, LaterSaveRemovesOnlyItsOwnStaleTemporaryFiles)
{
    const std::string longName = std::string(240, 'b') + ".stx";
    const std::string longSibling = std::string(240, 'b') + "x.stx";   // the same cut beginning
    const std::vector<std::string> userFiles = {".rose.stx.notes", ".rose.stx.12.tmp~", ".rose.stx..tmp"};
    for (const std::string& name : userFiles)
        std::ofstream(PathOf(name)) << "mine";
    std::vector<std::string> known = userFiles;
    std::map<std::string, std::vector<std::string>> leftBy;   // target -> its killed saves' files
    for (const std::string& target : {std::string("rose.stx"), std::string("rose.stx.stx"), longName, longSibling}) {
        ASSERT_TRUE(Save(PathOf(target), "old"));
        known.push_back(target);
        KilledSave(PathOf(target));
        KilledSave(PathOf(target));
        leftBy[target] = Others(known);
        ASSERT_EQ(leftBy[target].size(), 2u);
        known.insert(known.end(), leftBy[target].begin(), leftBy[target].end());
    }

    const std::vector<std::string> all = Listing();
    ASSERT_TRUE(Save(PathOf("rose.stx"), "new"));
    EXPECT_EQ(Listing(), all) << "young temporary files may belong to a save under way";

    for (const auto& [target, left] : leftBy)
        for (const std::string& name : left)
            Age(name, std::chrono::minutes(60));
    std::vector<std::string> expected = all;
    for (const std::string& target : {std::string("rose.stx"), longName}) {
        ASSERT_TRUE(Save(PathOf(target), "new"));
        EXPECT_EQ(Read(PathOf(target)), "new");
        for (const std::string& name : leftBy[target])
            expected.erase(std::find(expected.begin(), expected.end(), name));
        EXPECT_EQ(Listing(), expected) << "after saving " << target.substr(0, 20);
    }
    for (const std::string& name : userFiles)
        EXPECT_EQ(Read(PathOf(name)), "mine");
}

}  // namespace
