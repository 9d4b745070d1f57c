/*
 * Drives the built command line tool through the shell and compares its exit status, standard
 * output and standard error with exact expectations. A test puts its input files into a private
 * temporary folder, calls Run, and reads back the captured streams and any file the tool wrote.
 * The expectations share one scheme of exit codes: 0 for success, 1 for a pattern that fails the
 * check, 2 for wrong usage or a file that cannot be used. Several tests chain build and dump, so a
 * change in the text format of one shows up in the other.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The status stays -1 when the command did not end by a normal exit.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, with no failure reported here.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wraps a word in single quotes for the shell. A quote inside closes the quoted part, adds an
// escaped quote and opens a new part, so a'b becomes 'a'\''b'.
std::string Quote(const std::string& s)
{
    std::string quoted = "'";
    for (const char c : s)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Fixture(const std::string& name)
{
    return std::string(FABRINO_TEST_DATA_DIR) + "/" + name;
}

// Runs the built fabrino-stx as a user would, in its own temporary folder.
class StxTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("fabrino-cli-" + std::to_string(random()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Captures both streams through files in the test's folder. These files are overwritten by the
    // next call, but Result holds copies, so earlier results stay usable.
    Result Run(const std::vector<std::string>& args, const std::string& input = std::string())
    {
        std::string command = Quote(std::string(FABRINO_BINARY_DIR) + "/cli/fabrino-stx");
        for (const std::string& arg : args)
            command += " " + Quote(arg);
        // Standard input is redirected even when there is nothing to send, so a tool that reads it
        // meets the end of the file instead of waiting on a terminal.
        Put("stdin.txt", input);
        command += " <" + Quote(PathOf("stdin.txt")) + " >" + Quote(PathOf("stdout.txt")) + " 2>" +
                   Quote(PathOf("stderr.txt"));
        const int raw = std::system(command.c_str());
        Result result;
        // std::system returns a wait status, not the exit code, so it has to be taken apart first.
        // A tool the shell cannot find shows up as 127.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadAll(PathOf("stdout.txt"));
        result.err = ReadAll(PathOf("stderr.txt"));
        return result;
    }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    std::string Put(const std::string& name, const std::string& content) const
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(PathOf(name), std::ios::binary) << content;
        return PathOf(name);
    }

    fs::path m_dir;
};

// The settings as dump prints them, in its order, for a pattern with new-pattern values; build
// fills in the same values for settings its text leaves out. Tests compare the whole text and one
// replaces the first nine characters, so the order and the empty comment line at the top matter.
const std::string kNewPatternSettings =
    "comment=\n"
    "needle_position=2\n"
    "presser_foot=6\n"
    "thread_tension=26\n"
    "auto_width=880\n"
    "max_width=880\n"
    "min_width=0\n"
    "auto_length=250\n"
    "max_length=250\n"
    "min_length=0\n"
    "max_speed=700\n"
    "stitch_type=16\n"
    "spacing=0\n";

TEST_F(StxTool, HelpListsTheCommands)
{
    const Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word :
         {"dump FILE.stx", "build TEXT OUT.stx", "check [--save] FILE.stx", "message FILE.stx OUT.xml", "send FILE.stx"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;

    // Wrong command lines: no command, an unknown one, too few files, an option without its file,
    // and one file too many for send. Their usage text goes to standard error, while the requested
    // help above goes to standard output.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{}, {"frobnicate"}, {"dump"}, {"build", "a"}, {"check", "--save"}, {"message", "a"},
          {"send"}, {"send", "a", "b"}}) {
        const Result usage = Run(wrong);
        EXPECT_EQ(usage.status, 2);
        EXPECT_NE(usage.err.find("Usage:"), std::string::npos);
    }
}

TEST_F(StxTool, DumpPrintsTheSettingsAndThePoints)
{
    const Result r = Run({"dump", Fixture("three_points.stx")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kNewPatternSettings + "points=3\n1 0 0 26 0\n2 -10 12 26 0\n3 10 24 26 0\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(StxTool, DumpBuildDumpGivesBackEveryFixture)
{
    for (const char* name : {"three_points.stx", "markers.stx", "header_size_72.stx", "no_closing_record.stx"}) {
        SCOPED_TRACE(name);
        // Comparing two dumps instead of the files lets a fixture differ in its stored form, as
        // long as the same settings and points come back.
        const Result first = Run({"dump", Fixture(name)});
        ASSERT_EQ(first.status, 0);
        const std::string text = Put("pattern.txt", first.out);
        ASSERT_EQ(Run({"build", text, PathOf("copy.stx")}).status, 0);
        const Result second = Run({"dump", PathOf("copy.stx")});
        EXPECT_EQ(second.out, first.out);
    }
    // A file the writer made itself comes back byte for byte.
    Run({"build", Put("markers.txt", Run({"dump", Fixture("markers.stx")}).out), PathOf("markers.stx")});
    EXPECT_EQ(ReadAll(PathOf("markers.stx")), ReadAll(Fixture("markers.stx")));
}

TEST_F(StxTool, BuildTakesNewPatternValuesForMissingSettingsAndPadsTheMarkers)
{
    // Besides the missing settings, the text has a # line, an empty line, a line of blanks and one
    // CRLF ending, none of which may disturb the parsing. The comment holds one backslash, written
    // as two in the text and doubled again by the C++ literal.
    const std::string text = Put("short.txt",
                                 "# a lead-in, a repeat and a tail\n"
                                 "\n"
                                 "comment=Wave \\\\ 1\r\n"
                                 "spacing=-4\n"
                                 "1 0 0 26 1\n"
                                 "2 -5 6 26 0\n"
                                 "   \n"
                                 "3 5 12 26 3\n");
    ASSERT_EQ(Run({"build", text, PathOf("wave.stx")}).status, 0);
    const Result r = Run({"dump", PathOf("wave.stx")});
    std::string expected = kNewPatternSettings;
    // Nine characters are "comment=" and its line break, so the new text brings its own line
    // break. "spacing=0" below is nine characters too, but without the break.
    expected.replace(0, 9, "comment=Wave \\\\ 1\n");
    expected.replace(expected.find("spacing=0"), 9, "spacing=-4");
    // Three points become five. The first point has attribute 1, so a copy with attribute 0 goes
    // in front of it; the last has attribute 3, so a copy with attribute 0 follows it at 5 12. The
    // points are renumbered to match.
    EXPECT_EQ(r.out, expected + "points=5\n1 0 0 26 0\n2 0 0 26 1\n3 -5 6 26 0\n4 5 12 26 3\n5 5 12 26 0\n");
}

TEST_F(StxTool, MalformedTextNamesTheLineAndWritesNothing)
{
    struct Case {
        std::string text;
        std::string message;
    };
    std::string tooMany;
    // 510 points are too many because the tool counts 511 records for them. No single line is at
    // fault, so that message carries no line number.
    for (int i = 1; i <= 510; ++i)
        tooMany += std::to_string(i) + " 0 " + std::to_string(i) + " 26 0\n";
    const std::vector<Case> cases = {
        {"max_speed=700\ncolour=3\n", "bad.txt:2: unknown key \"colour\""},
        {"thread_tension=high\n", "bad.txt:1: thread_tension must be a whole number"},
        {"spacing=31\n", "bad.txt:1: spacing must be -30..30"},
        {"auto_width=890\n", "bad.txt:1: auto_width must be 0..880"},
        {"spacing=1\nspacing=2\n", "bad.txt:2: \"spacing\" is given twice"},
        {"1 0 0 26 0\n3 0 6 26 0\n", "bad.txt:2: point number 3 where 2 comes next"},
        {"1 0 0 26\n", "bad.txt:1: a point line is \"number x y tension attribute\""},
        {"1 0 0 26 0x100\n", "bad.txt:1: \"0x100\" is not a whole number"},
        {"1 0 0 26 4\n", "bad.txt:1: attribute must be 0..3"},
        {"1 128 0 26 0\n", "bad.txt:1: x must be -127..127"},
        {"points=2\n1 0 0 26 0\n", "bad.txt:1: points=2 but the text has 1 point line"},
        {"comment=" + std::string(33, 'x') + "\n", "bad.txt:1: the comment does not fit in 32 bytes"},
        {"comment=bad \\q escape\n", "bad.txt:1: the comment has a malformed escape"},
        {"1 0 0 26 0\n\n2 0 40 26 0\n", "bad.txt:3: point 2 cannot be stored as given"},
        {"1 0 5 26 0\n", "bad.txt:1: point 1 cannot be stored as given"},
        {"1 0 0 20 0\n2 0 6 30 3\n3 0 12 30 0\n4 0 18 30 0\n", "bad.txt:1: point 1 cannot be stored as given"},
        {tooMany, "bad.txt: the pattern needs 511 records"},
        {std::string(1 << 20, '#') + "\n", "bad.txt: longer than 1048576 bytes"},
    };
    const std::string old = ReadAll(Fixture("three_points.stx"));
    for (const Case& c : cases) {
        // The trace is cut to 40 characters because one of the texts is a megabyte long.
        SCOPED_TRACE(c.text.substr(0, 40));
        // The output file starts out as a valid pattern in each round, so a refusal must leave the
        // existing bytes alone and not merely avoid creating a file.
        Put("out.stx", old);
        const Result r = Run({"build", Put("bad.txt", c.text), PathOf("out.stx")});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one line break means one message: the tool stops at the first problem and prints
        // nothing further.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(ReadAll(PathOf("out.stx")), old);
    }

    const Result missing = Run({"build", PathOf("none.txt"), PathOf("new.stx")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "fabrino-stx: " + PathOf("none.txt") + ": no such file\n");
    EXPECT_FALSE(fs::exists(PathOf("new.stx")));
}

// Standard input is read up to the text limit and no further, so an endless
// stream ends in a refusal instead of filling the memory.
TEST_F(StxTool, BuildReadsStandardInput)
{
    const std::string points = "1 0 0 26 0\n2 -10 12 26 0\n3 10 24 26 0\n";
    // The name "-" selects standard input, which Run feeds from its second argument.
    ASSERT_EQ(Run({"build", "-", PathOf("in.stx")}, points).status, 0);
    EXPECT_EQ(ReadAll(PathOf("in.stx")), ReadAll(Fixture("three_points.stx")));

    // The points take 38 bytes and the line break one, so 1048537 # characters bring the text to
    // exactly 1048576 bytes. The limit itself is still accepted.
    const std::string atTheLimit = std::string((1 << 20) - points.size() - 1, '#') + "\n" + points;
    EXPECT_EQ(Run({"build", "-", PathOf("long.stx")}, atTheLimit).status, 0);
    EXPECT_EQ(ReadAll(PathOf("long.stx")), ReadAll(Fixture("three_points.stx")));

    // yes writes until its pipe breaks, which happens once the tool exits. The pipeline reports
    // the status of its last command, the tool, while timeout returns 124 if the tool is still
    // reading after 60 seconds, so a status of 2 proves that it stopped by itself.
    const std::string endless = "timeout 60 sh -c 'yes \"# more\" | " + std::string(FABRINO_BINARY_DIR) +
                                "/cli/fabrino-stx build - " + Quote(PathOf("endless.stx")) + " 2>" +
                                Quote(PathOf("stderr.txt")) + "'";
    const int raw = std::system(endless.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << "the tool did not stop reading";
    EXPECT_EQ(ReadAll(PathOf("stderr.txt")), "fabrino-stx: -: longer than 1048576 bytes, more than the text of any pattern\n");
    EXPECT_FALSE(fs::exists(PathOf("endless.stx")));
}

TEST_F(StxTool, CheckPrintsEachMessageWithItsLineBreaks)
{
    // The points are build text from which the pattern is made, and save selects check --save
    // instead of plain check.
    struct Case {
        const char* what;
        std::string points;
        bool save;
        int status;
        std::string out;
    };
    // Attribute 1 marks the Start and 3 the End. The second pattern has a Start and a point with
    // attribute 2 but no End; the third has both and two more points after its End.
    const std::string unmarked = "1 0 0 26 0\n2 0 3 26 0\n3 0 6 26 0\n4 0 9 26 0\n5 0 12 26 0\n";
    const std::string noEnd = "1 0 0 26 0\n2 0 3 26 1\n3 0 6 26 0\n4 0 9 26 0\n5 0 12 26 2\n6 0 15 26 0\n";
    const std::string good = "1 0 0 26 0\n2 0 3 26 1\n3 0 6 26 0\n4 0 9 26 0\n5 0 12 26 3\n6 0 15 26 0\n"
                             "7 0 18 26 0\n";
    // A finding gives status 1 with or without --save; --save only adds the question as a last
    // line. Three unmarked points get the message about the number of points and not the one about
    // missing markers, so for sending that rule is applied first.
    const std::vector<Case> cases = {
        {"good pattern, send", good, false, 0, ""},
        {"good pattern, save", good, true, 0, ""},
        {"no markers, send", unmarked, false, 1,
         "There is no Start and End Point in this stitch pattern.\nStart and End Point is required.\n"},
        {"no markers, save", unmarked, true, 1,
         "There is no Start and End Point in this stitch pattern.\nStart and End Point is required.\n"
         "Do you still want to save the data?\n"},
        {"no End point, save", noEnd, true, 1,
         "There is no End Point in this stitch pattern.\nEnd Point is required.\n"
         "Do you still want to save the data?\n"},
        {"no End point, send", noEnd, false, 1, "There is no End Point in this stitch pattern.\nEnd Point is required.\n"},
        {"three points, send", "1 0 0 26 0\n2 0 3 26 0\n3 0 6 26 0\n", false, 1,
         "Three or more stitch points are required after the End Point.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run({"build", Put("p.txt", c.points), PathOf("p.stx")}).status, 0);
        const Result r = c.save ? Run({"check", "--save", PathOf("p.stx")}) : Run({"check", PathOf("p.stx")});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// Several files in one call, as head takes them: a header line before each
// file's output, messages on standard error naming their file, the worst
// status of all.
TEST_F(StxTool, SeveralFilesAreToldApartAndTheWorstStatusCounts)
{
    // Start at point 2, End at point 5 and two points behind it: a pattern that check accepts
    // without output.
    const std::string good = Put("good.txt", "1 0 0 26 0\n2 0 3 26 1\n3 0 6 26 0\n4 0 9 26 0\n5 0 12 26 3\n"
                                             "6 0 15 26 0\n7 0 18 26 0\n");
    ASSERT_EQ(Run({"build", good, PathOf("good.stx")}).status, 0);
    const std::string goodFile = PathOf("good.stx");
    const std::string unmarked = Fixture("three_points.stx");
    const std::string tiny = Put("tiny.stx", "tiny");
    const std::string gone = PathOf("gone.stx");
    // Taken from a call with a single file, which prints no header line, so it can be placed
    // behind the headers expected below.
    const std::string threePoints = Run({"dump", unmarked}).out;
    const std::string refusal = "Three or more stitch points are required after the End Point.\n";
    auto header = [](const std::string& path) { return "==> " + path + " <==\n"; };

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    // An empty line separates one file's output from the next header. A file that cannot be read
    // still gets its header, and the run goes on: with statuses 0, 2 and 1 in that order the last
    // file is still checked and 2 is returned.
    const std::vector<Case> cases = {
        {{"dump", unmarked, unmarked}, 0, header(unmarked) + threePoints + "\n" + header(unmarked) + threePoints, ""},
        {{"check", goodFile, goodFile}, 0, header(goodFile) + "\n" + header(goodFile), ""},
        {{"check", unmarked, goodFile}, 1, header(unmarked) + refusal + "\n" + header(goodFile), ""},
        {{"check", "--save", goodFile, gone, unmarked}, 2,
         header(goodFile) + "\n" + header(gone) + "\n" + header(unmarked) + refusal,
         "fabrino-stx: " + gone + ": no such file\n"},
        {{"dump", tiny, unmarked}, 2, header(tiny) + "\n" + header(unmarked) + threePoints,
         "fabrino-stx: " + tiny + ": Exceed limit of stitch number as STX format.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(StxTool, FilesTheReaderRefusesGiveItsMessageOnStandardError)
{
    std::string wrongSize = ReadAll(Fixture("three_points.stx"));
    // This byte is the one difference from a fixture that reads well, so the refusal must come
    // from its value.
    wrongSize[32] = 100;
    struct Case {
        std::string file;
        std::string message;
    };
    // For a single file the reader's own messages appear bare, while failures to open or read
    // carry the program name and the path. The last case passes a folder, which exists but cannot
    // be read as a file.
    const std::vector<Case> cases = {
        {Put("long.stx", std::string(4117, '\0')), "Exceed limit of file size as STX format.\n"},
        {Put("size.stx", wrongSize), "Exceed limit of stitch number as STX format.\n"},
        {Put("short.stx", "tiny"), "Exceed limit of stitch number as STX format.\n"},
        {PathOf("gone.stx"), "fabrino-stx: " + PathOf("gone.stx") + ": no such file\n"},
        {m_dir.string(), "fabrino-stx: " + m_dir.string() + ": cannot be read\n"},
    };
    for (const Case& c : cases) {
        // The three ways of reading a file must agree on status and message, and standard output
        // stays empty even for check, whose findings normally go there.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", c.file},
                                                     {"check", c.file}, {"check", "--save", c.file}}) {
            SCOPED_TRACE(args[0] + " " + c.file);
            const Result r = Run(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.message);
        }
    }
}

}  // namespace
