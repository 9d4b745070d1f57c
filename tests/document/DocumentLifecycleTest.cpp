/*
 * Drives a document through its file commands (New, Open, Save, Save As and the question about
 * unsaved changes) and checks what reaches the disk, the user and the document's own state. A
 * ScriptedHost stands in for the user interface: a test loads it with answers and paths, runs a
 * command, then reads back the recorded messages and calls. The fixture gives each test a folder
 * of its own, so file contents and leftovers can be checked exactly. Answers and paths must be set
 * before the command that uses them.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>

#include "ScriptedHost.h"
#include "StxPatterns.h"
#include "document/StringIds.h"

using namespace stxtest;
namespace fs = std::filesystem;

namespace {

// A pattern that passes the checks before saving without a question.
constexpr const char* kGoodPattern = ".S...L...E..";

// Attaches the scripted host to a fresh document and works in a new temporary folder, which
// TearDown removes with all it holds. Tests that run several cases with separate state make their
// own local host and document instead.
class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        std::random_device random;
        m_dir = fs::temp_directory_path() / ("fabrino-doc-" + std::to_string(random()));
        fs::create_directories(m_dir);
        doc.SetHost(&host);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    std::string Put(const std::string& name, const Bytes& bytes) const
    {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before its path is returned. Opening it truncates, so Put also replaces a
        // file that is already there; the tests for changes on disk depend on this.
        std::ofstream(PathOf(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
        return PathOf(name);
    }
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // The iteration order of a directory is unspecified, so the names are sorted before tests
        // compare them with a fixed list. Subfolders appear by name only, without their contents.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives the bytes that a separate document with this layout writes, so a saved file can be
    // compared as a whole. The layout has one character for each point: "S.E" makes three points.
    Bytes ImageOf(const std::string& layout) const
    {
        CTrindelDoc other;
        AppendMarkers(other, layout);
        return Write(other);
    }

    // Declared before doc and so destroyed after it: the pointer handed to SetHost stays valid for
    // the whole life of the document.
    ScriptedHost host;
    CTrindelDoc doc;
    fs::path m_dir;
};

TEST_F(DocumentFiles, NewPatternHasTheNewPatternSettingsAndResetsTheWindow)
{
    // Points, tension and spacing are first moved away from the new-pattern values, so the checks
    // below fail if OnNewDocument leaves them alone.
    AppendMarkers(doc, "S..");
    doc.m_header.byThreadTension = 50;
    doc.m_nSpacing = 7;
    ASSERT_TRUE(doc.OnNewDocument());

    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.m_header.byThreadTension, 26);
    EXPECT_EQ(doc.m_header.wAutoWidth, 880);
    EXPECT_EQ(doc.m_header.wMaxWidth, 880);
    EXPECT_EQ(doc.m_header.wAutoLength, 250);
    EXPECT_EQ(doc.m_header.wMaxLength, 250);
    EXPECT_EQ(doc.m_header.wMaxSpeed, 700);
    EXPECT_EQ(doc.m_header.byStitchType, 16);
    EXPECT_EQ(doc.m_header.byNeedlePosition, 2);
    EXPECT_EQ(doc.m_header.byPresserFoot, 6);
    EXPECT_EQ(doc.m_nSpacing, 0);
    EXPECT_EQ(doc.GetComment(), "");
    EXPECT_EQ(doc.GetTitle(), "FabDoc");
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoPos(), -1);
    // The whole list is compared, so an extra call, a missing one or another order fails the test.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ClearRows", "ResetAnimation", "ClearPointStatus",
                                                    "FillSpacingCombo", "ResetViewState"}));
}

TEST(StxPath, OnlyTheStxExtensionInAnyCaseCounts)
{
    struct Case {
        const char* path;
        bool stx;
    };
    // Only the end of the path counts: "a.stx.bak" and "folder.stx/a" contain the extension but do
    // not end in it, and "stx" has no dot.
    for (const Case c : {Case{"A.STX", true}, Case{"/p/pattern.stx", true}, Case{"C:\\Patterns\\Wave.Stx", true},
                         Case{"a.txt", false}, Case{"a.stx.bak", false}, Case{"folder.stx/a", false},
                         Case{"stx", false}, Case{"", false}}) {
        EXPECT_EQ(CTrindelDoc::IsStxPath(c.path), c.stx) << c.path;
    }
}

TEST_F(DocumentFiles, OpeningAFileInCapitalsLoadsItAndNamesTheDocument)
{
    const std::string path = Put("A.STX", LoadFile(DataPath("three_points.stx")));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetCount(), 3);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "A.STX");
    EXPECT_FALSE(doc.IsModified());
    // The pattern as it was read is the first recorded state, the one that undo can return to.
    EXPECT_EQ(doc.GetHistoryCount(), 1);
    EXPECT_EQ(host.recentFiles, std::vector<std::string>{path});
    EXPECT_TRUE(host.messages.empty());
    // CallCount compares the complete call text, so the call with "reading" is not counted by the
    // plain "ResetViewState" on the next line.
    EXPECT_EQ(host.CallCount("ResetViewState reading"), 1) << "the view keeps its backdrop picture";
    EXPECT_EQ(host.CallCount("ResetViewState"), 0);
}

TEST_F(DocumentFiles, FilesThatCannotBeOpenedLeaveThePatternAsItWas)
{
    fs::create_directory(PathOf("folder.stx"));
    const std::string text = Put("pattern.txt", LoadFile(DataPath("three_points.stx")));
    struct Case {
        std::string path;
        bool message;
    };
    // A wrong extension is turned down without a word, while a path with the right extension that
    // cannot be read, a folder included, brings up an error naming it.
    for (const Case& c : {Case{text, false}, Case{PathOf("missing.stx"), true}, Case{PathOf("folder.stx"), true}}) {
        SCOPED_TRACE(c.path);
        host.messages.clear();
        // Each case starts again from a new pattern with three points, so the count of 3 below
        // shows that the failed open removed none and added none.
        doc.OnNewDocument();
        AppendMarkers(doc, "S.E");
        EXPECT_FALSE(doc.OnOpenDocument(c.path));
        EXPECT_EQ(doc.GetCount(), 3);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetTitle(), "FabDoc");
        if (!c.message) {
            EXPECT_TRUE(host.messages.empty());
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].textId, ids::IDS_OPEN_FAILED);
        EXPECT_EQ(host.messages[0].argument, c.path);
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    }
}

TEST_F(DocumentFiles, EmptyFileIsNotReadButEmptiesThePattern)
{
    AppendMarkers(doc, "S..E..");
    doc.m_header.byThreadTension = 44;
    doc.m_nSpacing = 5;
    const std::string path = Put("empty.stx", {});
    // An empty file counts as opened: the points go and the title changes, but no header is read,
    // so the tension of 44 and the spacing of 5 survive. No undo state is recorded either, unlike
    // after a file with points.
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.GetHistoryCount(), 0);
    EXPECT_EQ(doc.m_header.byThreadTension, 44);
    EXPECT_EQ(doc.m_nSpacing, 5);
    EXPECT_EQ(doc.GetTitle(), "empty.stx");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.rows.empty());
    EXPECT_EQ(host.CallCount("ResetAnimation"), 1);
}

TEST_F(DocumentFiles, RefusedFileStillGivesItsNameAndLeavesTheDocumentUnmodified)
{
    const std::string path = Put("huge.stx", Bytes(4117, 0));
    AppendMarkers(doc, "S..E..");
    // The open returns true although the file was refused. The former points are gone and the
    // document carries the name of the refused file, so a caller cannot take the result as proof
    // that a pattern was read.
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_STX_FILE_TOO_LARGE});
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.GetTitle(), "huge.stx");
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentFiles, SaveWithoutAFileAsksForANameAndWritesThePattern)
{
    AppendMarkers(doc, kGoodPattern);
    // The chosen name has no extension; the document adds .stx before it writes and uses the
    // completed name as its path.
    host.savePaths = {PathOf("wave")};
    doc.OnFileSave();

    // Without a path, the proposed name is the title with the extension added, here "FabDoc" and
    // ".stx".
    EXPECT_EQ(host.CallCount("AskSavePath FabDoc.stx"), 1);
    EXPECT_EQ(doc.GetPathName(), PathOf("wave.stx"));
    EXPECT_EQ(doc.GetTitle(), "wave.stx");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(host.CallCount("UpdateAllViews"), 1);
    EXPECT_EQ(LoadFile(PathOf("wave.stx")), ImageOf(kGoodPattern));
    EXPECT_EQ(Listing(), std::vector<std::string>{"wave.stx"});

    // The next Save writes to the same file without asking.
    doc.GetAt(3)->m_nX = 4;
    doc.SetModifiedFlag();
    doc.OnFileSave();
    EXPECT_EQ(host.CallCount("AskSavePath FabDoc.stx"), 1);
    EXPECT_FALSE(doc.IsModified());
    // The index is 68 + 16 = 84. 0xFC read as a signed byte is -4, so the width of 4 set above is
    // stored with its sign reversed.
    EXPECT_EQ(LoadFile(PathOf("wave.stx"))[68 + 4 * 4], 0xFC);
}

TEST_F(DocumentFiles, SaveAsProposesTheCurrentFileAndMovesTheDocumentToTheNewOne)
{
    const std::string path = Put("first.stx", ImageOf(kGoodPattern));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetModifiedFlag();
    // An extension in capitals is accepted as it is; no second one is appended and the title keeps
    // the capitals.
    host.savePaths = {PathOf("second.STX")};
    doc.OnFileSaveAs();
    EXPECT_EQ(host.CallCount("AskSavePath " + path), 1);
    EXPECT_EQ(doc.GetTitle(), "second.STX");
    EXPECT_EQ(LoadFile(PathOf("second.STX")), LoadFile(path));
}

TEST_F(DocumentFiles, SaveRefusedByTheChecksOrCancelledWritesNothing)
{
    AppendMarkers(doc, "..E.");   // refused: too few points after the End point
    doc.OnFileSave();
    EXPECT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_TOO_FEW_AFTER_END});
    // The checks run before the name is asked for, so a refused pattern never brings up the
    // dialog.
    EXPECT_EQ(host.CallCount("AskSavePath FabDoc.stx"), 0);

    doc.OnNewDocument();
    AppendMarkers(doc, kGoodPattern);
    doc.OnFileSaveAs();   // the dialog is cancelled
    EXPECT_EQ(host.CallCount("AskSavePath FabDoc.stx"), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(Listing().empty());
}

// Save and Save As of a pattern without points say why nothing happens.
TEST_F(DocumentFiles, SavingAnEmptyPatternSaysThereIsNothingToSave)
{
    // Member pointers run both commands through the same steps, as neither may ask for a name when
    // there are no points.
    for (const auto save : {&CTrindelDoc::OnFileSave, &CTrindelDoc::OnFileSaveAs}) {
        host.messages.clear();
        doc.OnNewDocument();
        doc.SetModifiedFlag();   // a pattern whose last point was removed
        // A usable path lies ready, so if the dialog were shown after all, a file would appear in
        // the listing below.
        host.savePaths = {PathOf("empty.stx")};
        (doc.*save)();
        ASSERT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_NOTHING_TO_SAVE});
        EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_CONFIRM);
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(host.CallCount("AskSavePath FabDoc.stx"), 0);
        EXPECT_TRUE(Listing().empty());
    }
}

TEST_F(DocumentFiles, FailedWriteKeepsTheOldFileAndTheDocumentModified)
{
    const Bytes old = ImageOf("S..E..");
    const std::string path = Put("keep.stx", old);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // The 40 added points need more than the 16 bytes that the limit below leaves beyond the old
    // size, so the write is certain to hit it.
    AppendMarkers(doc, std::string(40, '.'));   // the new file is larger than the old one

    // The file size limit makes the write stop half way, as a full disk would.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard limit stays, because an ordinary process could not
    // raise it again afterwards. With SIGXFSZ ignored, passing the limit makes the write fail
    // instead of ending the test process.
    const rlimit small{old.size() + 16, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = doc.OnSaveDocument(path);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks, which may themselves write output.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(LoadFile(path), old);
    // The folder holds nothing but the old file, so no partly written file is left beside it.
    EXPECT_EQ(Listing(), std::vector<std::string>{"keep.stx"});
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].textId, ids::IDS_SAVE_FAILED);
    EXPECT_EQ(host.messages[0].argument, path);
    EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_CONFIRM);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
}

TEST_F(DocumentFiles, SaveIntoAMissingFolderFailsWithoutLeavingAnything)
{
    AppendMarkers(doc, kGoodPattern);
    host.savePaths = {PathOf("no/such/folder/x.stx")};
    doc.OnFileSaveAs();
    EXPECT_EQ(host.MessageIds(), std::vector<int>{ids::IDS_SAVE_FAILED});
    EXPECT_TRUE(doc.IsModified());
    // The document takes over a new path only once the write has succeeded; after a failure it is
    // still without a file.
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_TRUE(Listing().empty());
}

TEST_F(DocumentFiles, SaveThroughASymbolicLinkReplacesTheFileItLeadsTo)
{
    fs::create_directory(PathOf("real"));
    const std::string target = Put("real/pattern.stx", ImageOf("S..E.."));
    // A relative link target is resolved from the folder of the link. The second link has an
    // absolute target that does not exist yet, so saving through it must create the file.
    fs::create_symlink("real/pattern.stx", PathOf("link.stx"));
    fs::create_symlink(PathOf("real/new.stx"), PathOf("dangling.stx"));
    AppendMarkers(doc, kGoodPattern);

    ASSERT_TRUE(doc.OnSaveDocument(PathOf("link.stx")));
    // Replacing the link itself would turn it into a regular file with the right contents. Reading
    // through the path would not show that, so the link is checked as well as its target.
    EXPECT_TRUE(fs::is_symlink(PathOf("link.stx")));
    EXPECT_EQ(LoadFile(target), ImageOf(kGoodPattern));

    ASSERT_TRUE(doc.OnSaveDocument(PathOf("dangling.stx")));
    EXPECT_TRUE(fs::is_symlink(PathOf("dangling.stx")));
    EXPECT_EQ(LoadFile(PathOf("real/new.stx")), ImageOf(kGoodPattern));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"dangling.stx", "link.stx", "real"}));
}

TEST_F(DocumentFiles, SavedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes)
{
    const std::string path = Put("shared.stx", ImageOf("S..E.."));
    // These permissions are 0640, which differ from the 0644 that a new file gets under a mask of
    // 022. A save that forgot the old permissions would therefore be noticed under that mask.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AppendMarkers(doc, kGoodPattern);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The mask decides a new file's permissions: 0666 without the bits of 022 is 0644. It applies
    // to the whole process, so it is fixed for this one save and restored right after it.
    const mode_t mask = umask(022);
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("fresh.stx")));
    umask(mask);
    EXPECT_EQ(fs::status(PathOf("fresh.stx")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(DocumentFiles, SaveModifiedAsksOnlyWhenThereIsSomethingToSave)
{
    EXPECT_TRUE(doc.SaveModified());   // not modified
    AppendMarkers(doc, "");
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.SaveModified());   // modified, but no points
    // With no points there is nothing to lose, so the modified flag is cleared without a question.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(DocumentFiles, SaveModifiedFollowsTheAnswer)
{
    // The answers are used in order: the first goes to the question about saving, the second to a
    // question from the checks. The result tells the caller whether it may go on and replace the
    // pattern.
    struct Case {
        const char* what;
        std::string layout;
        std::vector<int> answers;
        bool result;
        bool stillModified;
        bool written;
    };
    // Returning true does not mean the flag was cleared: after No the caller may go on, yet the
    // document still counts as modified. A refusal by the checks stops the caller just as Cancel
    // does.
    const Case cases[] = {
        {"Yes saves", kGoodPattern, {IDYES}, true, false, true},
        {"Yes, check refuses", "..E.", {IDYES}, false, true, false},
        {"Yes, check asks and is told No", "......", {IDYES, IDNO}, false, true, false},
        {"No drops the changes", kGoodPattern, {IDNO}, true, true, false},
        {"Cancel keeps the pattern", kGoodPattern, {IDCANCEL}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plain points, so the check sees only the markers the case adds.
        const Bytes old = ImageOf("......");
        const std::string path = Put("open.stx", old);
        // Each case has its own host and document, so no answer or message is carried over and
        // messages[0] is the first question of this case.
        ScriptedHost local;
        CTrindelDoc d;
        d.SetHost(&local);
        ASSERT_TRUE(d.OnOpenDocument(path));
        AppendMarkers(d, c.layout);
        local.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(d.SaveModified(), c.result);
        EXPECT_EQ(d.IsModified(), c.stillModified);
        // The file starts with the old bytes, so any difference shows that the save took place.
        EXPECT_EQ(LoadFile(path) != old, c.written);
        ASSERT_FALSE(local.messages.empty());
        const MessageRequest& question = local.messages[0];
        EXPECT_EQ(question.textId, ids::IDS_SAVE_CHANGES);
        EXPECT_EQ(question.argument, "open.stx");
        EXPECT_EQ(question.captionId, ids::IDS_CAPTION_CONFIRM);
        EXPECT_EQ(question.icon, MessageIcon::Question);
        EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    }
}

TEST_F(DocumentFiles, SaveModifiedWhoseSaveFailsKeepsThePatternOpen)
{
    AppendMarkers(doc, kGoodPattern);
    host.answers = {IDYES};
    // The document has no path yet, so answering Yes leads on to the name dialog. The folder given
    // there does not exist, and the save fails after the user has agreed to it.
    host.savePaths = {PathOf("missing/x.stx")};
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.MessageIds(), (std::vector<int>{ids::IDS_SAVE_CHANGES, ids::IDS_SAVE_FAILED}));
}

// Another program writes the file between the open and the Save.
TEST_F(DocumentFiles, SaveOverAFileChangedByAnotherProgramAsksFirst)
{
    struct Case {
        const char* what;
        std::vector<int> answers;
        // An empty optional stands for a dialog closed without a name.
        std::deque<std::optional<std::string>> savePaths;
        bool written;          // the pattern went over the other program's file
        bool elsewhere;        // the pattern went to the other name
    };
    const Case cases[] = {
        {"Yes overwrites", {IDYES}, {}, true, false},
        {"No saves under another name", {IDNO}, {PathOf("mine.stx")}, false, true},
        {"No, then the name is not given", {IDNO}, {std::nullopt}, false, false},
        {"Cancel saves nothing", {IDCANCEL}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case creates this file; without the removal it would still exist in the later
        // cases and be taken for their result.
        fs::remove(PathOf("mine.stx"));
        const std::string path = Put("shared.stx", ImageOf("......"));
        ScriptedHost local;
        CTrindelDoc d;
        d.SetHost(&local);
        ASSERT_TRUE(d.OnOpenDocument(path));
        AppendMarkers(d, kGoodPattern);
        d.SetModifiedFlag();
        // As long as the file it replaces: only the bytes tell the change.
        Bytes theirs = ImageOf("......");
        // One byte is changed and the length stays the same, so a comparison by size alone would
        // miss it.
        theirs[68 + 4] = 2;
        Put("shared.stx", theirs);

        local.answers.assign(c.answers.begin(), c.answers.end());
        local.savePaths = c.savePaths;
        d.OnFileSave();
        ASSERT_FALSE(local.messages.empty());
        EXPECT_EQ(local.messages[0].textId, ids::IDS_FILE_CHANGED_ON_DISK);
        EXPECT_EQ(local.messages[0].argument, path);
        EXPECT_EQ(local.messages[0].buttons, MessageButtons::YesNoCancel);
        // The file is compared with the other program's bytes rather than the ones first opened,
        // since those are what an overwrite would destroy.
        EXPECT_EQ(LoadFile(path) != theirs, c.written);
        EXPECT_EQ(fs::exists(PathOf("mine.stx")), c.elsewhere);
        // Saving under either name clears the flag; after Cancel, or No without a name, the
        // changes still count as unsaved.
        EXPECT_EQ(d.IsModified(), !c.written && !c.elsewhere);
    }
}

// A reload passes the document's own path, which reading the file clears.
TEST_F(DocumentFiles, OpeningItsOwnFileAgainReadsWhatIsOnDiskNow)
{
    const std::string path = Put("own.stx", ImageOf("......"));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    Put("own.stx", ImageOf("........"));
    EXPECT_TRUE(doc.IsFileChangedOnDisk());
    ASSERT_TRUE(doc.OnOpenDocument(doc.GetPathName()));
    EXPECT_EQ(doc.GetCount(), 8);
    EXPECT_EQ(doc.GetPathName(), path);
    // Reading the file again makes its present bytes the new basis for comparison, so the change
    // reported above is settled.
    EXPECT_FALSE(doc.IsFileChangedOnDisk());
}

TEST_F(DocumentFiles, SaveAsksNothingWhenOnlyThisEditorWroteTheFile)
{
    const std::string path = Put("own.stx", ImageOf("......"));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    AppendMarkers(doc, kGoodPattern);
    doc.OnFileSave();
    doc.GetAt(2)->m_nX = 3;
    doc.SetModifiedFlag();
    // The first save must renew what the document remembers of the file. Otherwise this second one
    // would find bytes that differ from those opened and ask about the editor's own work.
    doc.OnFileSave();   // over its own save

    // Touched, not changed: a new time over the same bytes.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(1));
    // The contents decide, not the time stamp: a file that is an hour newer but holds the same
    // bytes is unchanged.
    EXPECT_FALSE(doc.IsFileChangedOnDisk());
    doc.SetModifiedFlag();
    doc.OnFileSave();

    // Removed: Save writes it again.
    fs::remove(path);
    doc.SetModifiedFlag();
    doc.OnFileSave();
    // The text after the macro is evaluated only when the check fails, so the first element is not
    // read from an empty list.
    EXPECT_TRUE(host.messages.empty()) << host.messages.size() << " messages, the first " << host.MessageIds()[0];
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(DocumentFiles, OpenCommandStartsInTheLastFolderAndRemembersTheNewOne)
{
    const std::string path = Put("wave.stx", LoadFile(DataPath("markers.stx")));
    // Both the remembered folder and the one stored after the open end in a separator; appending
    // an empty name to m_dir below produces it.
    host.profile["Design Path/STX Design"] = "/patterns/old/";
    host.openPaths = {fs::path(path).generic_string()};   // the file dialog's separators
    doc.OnFileOpen();

    EXPECT_EQ(host.CallCount("AskOpenPath /patterns/old/"), 1);
    EXPECT_EQ(doc.GetCount(), 10);
    // The folder in the system's own form, as the start-up default is stored.
    EXPECT_EQ(host.profile["Design Path/STX Design"], (m_dir / "").make_preferred().string());
    EXPECT_EQ(host.CallCount("InitialUpdateView"), 1);
}

TEST_F(DocumentFiles, OpenCommandStopsWhenTheUserKeepsThePattern)
{
    AppendMarkers(doc, kGoodPattern);
    host.answers = {IDCANCEL};
    // A path is ready for the dialog, but Cancel must end the command before the dialog is shown.
    host.openPaths = {PathOf("whatever.stx")};
    doc.OnFileOpen();
    // No folder has been stored in the profile, so the recorded call would end with an empty
    // folder name.
    EXPECT_EQ(host.CallCount("AskOpenPath "), 0);
    EXPECT_EQ(doc.GetCount(), 12);

    // A cancelled dialog changes nothing either.
    host.answers = {IDNO};
    // No lets the command go on to the dialog, which is then closed without a path. The pattern is
    // dropped only when a file is really opened, so the 12 points remain, and no folder is
    // remembered.
    host.openPaths = {std::nullopt};
    doc.OnFileOpen();
    EXPECT_EQ(host.CallCount("AskOpenPath "), 1);
    EXPECT_EQ(doc.GetCount(), 12);
    EXPECT_EQ(host.profile.count("Design Path/STX Design"), 0u);
}

TEST_F(DocumentFiles, NewCommandAsksFirstAndStartsAnEmptyPattern)
{
    const std::string path = Put("open.stx", ImageOf(kGoodPattern));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetModifiedFlag();
    host.answers = {IDCANCEL};
    EXPECT_FALSE(doc.OnFileNew());
    EXPECT_EQ(doc.GetTitle(), "open.stx");

    // After No the flag is still set, but the command goes on and OnNewDocument clears it.
    host.answers = {IDNO};
    EXPECT_TRUE(doc.OnFileNew());
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.GetTitle(), "FabDoc");
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_FALSE(doc.IsModified());
    // Only the completed New adds this call; neither the direct OnOpenDocument nor the cancelled
    // New did.
    EXPECT_EQ(host.CallCount("InitialUpdateView"), 1);
}

}  // namespace
