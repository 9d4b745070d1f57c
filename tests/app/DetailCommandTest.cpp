/*
 * Checks how the Extra Settings command moves values between a pattern's header, the dialog and
 * the stitch points. Most tests run the command on a document of their own: the prompter hands the
 * dialog to a handler, which changes controls and presses OK, and the prompter's scripted answers
 * settle the questions that follow. The last two tests go through the running editor's frame to
 * check the command's routing and the redraw of the preview. Controls are addressed by their
 * numeric ids, where 1 is OK and 2 is Cancel.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "AppFixture.h"
#include "ScriptedPrompter.h"
#include "app/DetailCommand.h"
#include "dialogs/DetailDlg.h"
#include "document/TrindelDoc.h"
#include "panes/StitchPreView.h"
#include "platform/ResourceModule.h"
#include "resources/CommandIds.h"

namespace {

// Extra Settings on a document, with the dialog driven by the test instead
// of the user: `inDialog` does what the user does, then OK is pressed.
class DetailCommandTest : public ::testing::Test {
protected:
    DetailCommandTest() : command(ResourceModule::Editor(), prompter, nullptr)
    {
        // Counts the requests to leave insert mode, since this fixture has no view that could
        // leave it.
        command.SetEndInsertMode([this] { ++endInsertModeCalls; });
        doc.OnNewDocument();
    }

    void RunWithOk(const std::function<void(CDetailDlg&)>& inDialog = {})
    {
        // The handler refers to inDialog and to locals of this call, so it is good for this one
        // Execute. A test that calls Execute itself sets its own handler first.
        prompter.dialogHandler = [&](QDialog& shown) {
            auto& dialog = static_cast<CDetailDlg&>(shown);
            // Shown without a loop of its own, so that focus, keys and clicks reach the controls
            // while the test keeps control.
            dialog.show();
            if (inDialog)
                inDialog(dialog);
            QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
            return dialog.result();
        };
        command.Execute(&doc);
    }

    void AddPoints(int count, int tension)
    {
        for (int i = 0; i < count; ++i) {
            CStitch* point = doc.AddPoint();
            point->m_nY = 10 * i;
            point->m_nTension = tension;
        }
        // Adding points may touch both flags. Clearing them lets a test see what the command alone
        // has set.
        doc.SetModifiedFlag(false);
        doc.m_bPreviewDirty = 0;
    }

    std::vector<int> Tensions() const
    {
        std::vector<int> tensions;
        for (const auto& point : doc.Stitches())
            tensions.push_back(point->m_nTension);
        return tensions;
    }

    static void SelectTension(CDetailDlg& dialog, int item)
    {
        // Item n stands for the tension 2n: item 13 is 26, item 20 is 40 and item 40 is 80.
        qobject_cast<QComboBox*>(dialog.GetDlgItem(1029))->setCurrentIndex(item);
    }

    CTrindelDoc doc;
    ScriptedPrompter prompter;
    CDetailCommand command;
    int endInsertModeCalls = 0;
};

}  // namespace

TEST_F(DetailCommandTest, WithoutADocumentNothingOpens)
{
    command.Execute(nullptr);
    EXPECT_TRUE(prompter.dialogTitles.empty());
}

TEST_F(DetailCommandTest, OkOnANewPatternOnlyMarksItModified)
{
    doc.SetComment("Scallop");
    // A copy of the whole header, compared byte by byte afterwards, so that a change in any field
    // is noticed.
    const StxHeader before = doc.m_header;
    RunWithOk();
    EXPECT_EQ(prompter.dialogTitles, std::vector<QString>{"Extra Settings"});
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(std::memcmp(&before, &doc.m_header, sizeof before), 0);
    EXPECT_EQ(doc.GetComment(), "Scallop");
    // OK marks the pattern modified and the preview dirty even if no value differs.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_bPreviewDirty, 1);
}

TEST_F(DetailCommandTest, CancelChangesNothing)
{
    const StxHeader before = doc.m_header;
    prompter.dialogHandler = [](QDialog& shown) {
        auto& dialog = static_cast<CDetailDlg&>(shown);
        // Chooses Monogram before Cancel, so that there is a change to throw away.
        QTest::mouseClick(dialog.GetDlgItem(1032), Qt::LeftButton);
        QTest::mouseClick(dialog.GetDlgItem(2), Qt::LeftButton);
        return dialog.result();
    };
    command.Execute(&doc);
    EXPECT_EQ(std::memcmp(&before, &doc.m_header, sizeof before), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_bPreviewDirty, 0);
}

TEST_F(DetailCommandTest, HeaderValuesComeBackAsTheDialogShowsThem)
{
    // What a file held, the control that shows it (checked, or with the text),
    // and what OK stores.
    struct Case {
        const char* name;
        std::function<void(StxHeader&)> set;
        int shownControl;
        // Null for a button, which is then expected to be checked; otherwise the text expected in
        // an edit field.
        const char* shownText;
        std::function<bool(const StxHeader&)> stored;
    };
    // Sizes are stored in hundredths of the unit shown and cut, not rounded, to tenths: 249 is
    // shown as "2.4" and comes back as 240, and 15 comes back as 10. Values without a control of
    // their own fall to a neighbouring choice, as speed 600 does to 500.
    const Case cases[] = {
        {"One Spot opens as Loop", [](StxHeader& h) { h.byStitchType = 0; }, 1030, nullptr,
         [](const StxHeader& h) { return h.byStitchType == 16; }},
        {"printed One Spot 17 opens as Loop", [](StxHeader& h) { h.byStitchType = 17; }, 1030, nullptr,
         [](const StxHeader& h) { return h.byStitchType == 16; }},
        {"Monogram", [](StxHeader& h) { h.byStitchType = 18; }, 1032, nullptr,
         [](const StxHeader& h) { return h.byStitchType == 18; }},
        {"speed 600 opens as 500", [](StxHeader& h) { h.wMaxSpeed = 600; }, 1033, nullptr,
         [](const StxHeader& h) { return h.wMaxSpeed == 500; }},
        {"speed 500", [](StxHeader& h) { h.wMaxSpeed = 500; }, 1033, nullptr,
         [](const StxHeader& h) { return h.wMaxSpeed == 500; }},
        {"needle 0 opens as Center", [](StxHeader& h) { h.byNeedlePosition = 0; }, 1025, nullptr,
         [](const StxHeader& h) { return h.byNeedlePosition == 2; }},
        {"needle Left", [](StxHeader& h) { h.byNeedlePosition = 1; }, 1024, nullptr,
         [](const StxHeader& h) { return h.byNeedlePosition == 1; }},
        {"needle Right", [](StxHeader& h) { h.byNeedlePosition = 3; }, 1026, nullptr,
         [](const StxHeader& h) { return h.byNeedlePosition == 3; }},
        {"foot 2 opens as Foot F", [](StxHeader& h) { h.byPresserFoot = 2; }, 1028, nullptr,
         [](const StxHeader& h) { return h.byPresserFoot == 6; }},
        {"Foot A", [](StxHeader& h) { h.byPresserFoot = 1; }, 1027, nullptr,
         [](const StxHeader& h) { return h.byPresserFoot == 1; }},
        {"sizes are cut to tenths", [](StxHeader& h) { h.wAutoLength = 249; h.wMinWidth = 15; }, 1016, "2.4",
         [](const StxHeader& h) { return h.wAutoLength == 240 && h.wMinWidth == 10; }},
        {"auto width 2000 within a maximum of 2000 is kept",
         [](StxHeader& h) { h.wAutoWidth = 2000; h.wMaxWidth = 2000; }, 1012, "20.0",
         [](const StxHeader& h) { return h.wAutoWidth == 2000 && h.wMaxWidth == 2000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a fresh header, so that no value from the case before can
        // influence it.
        doc.OnNewDocument();
        c.set(doc.m_header);
        bool shown = false;
        RunWithOk([&](CDetailDlg& dialog) {
            QWidget* control = dialog.GetDlgItem(c.shownControl);
            if (c.shownText)
                shown = qobject_cast<QLineEdit*>(control)->text() == QLatin1String(c.shownText);
            else
                shown = qobject_cast<QAbstractButton*>(control)->isChecked();
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(c.stored(doc.m_header));
        // No case may raise a question. An auto width of 2000 passes because the maximum was
        // raised to 2000 with it.
        EXPECT_TRUE(prompter.messages.empty());
    }
}

TEST_F(DetailCommandTest, AnAutoWidthOf2000OpensAtTheEndAndIsOfferedTheMaximum)
{
    // Just the auto width is raised; the maximum keeps its value from the new document, so the two
    // conflict.
    doc.m_header.wAutoWidth = 2000;
    prompter.answers = {IDYES};
    // Starts at a value the slider is not expected to have, so a handler that never ran is
    // noticed.
    int shownAt = -1;
    RunWithOk([&](CDetailDlg& dialog) { shownAt = qobject_cast<QSlider*>(dialog.GetDlgItem(1003))->value(); });
    // One slider step is ten stored units, so the end position 88 matches the 880 stored after
    // Yes.
    EXPECT_EQ(shownAt, 88);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Confirm Auto Stitch Width");
    EXPECT_EQ(doc.m_header.wAutoWidth, 880);
}

TEST_F(DetailCommandTest, AnAutoLengthOf4IsAskedAndStoredAsTheMaximum)
{
    prompter.answers = {IDYES};
    RunWithOk([](CDetailDlg& dialog) {
        QWidget* autoLength = dialog.GetDlgItem(1006);
        // The keys go to the slider that has the focus. Three Page Ups take the length past the
        // maximum.
        autoLength->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(autoLength, Qt::Key_PageUp);
    });
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Auto Stitch Length is out of range.\nSet the Auto Stitch Length to Max?");
    // Yes lowers the auto length to 250, shown as 2.5, and does not raise the maximum to meet it.
    EXPECT_EQ(doc.m_header.wAutoLength, 250);
    EXPECT_EQ(doc.m_header.wMaxLength, 250);
}

TEST_F(DetailCommandTest, AnEmptyPatternTakesTheChosenTension)
{
    doc.m_header.byThreadTension = 27;
    int shownItem = -1;
    RunWithOk([&](CDetailDlg& dialog) {
        shownItem = qobject_cast<QComboBox*>(dialog.GetDlgItem(1029))->currentIndex();
    });
    // The odd tension 27 has no item of its own: 27 / 2 is cut to item 13, and OK stores 2 * 13 =
    // 26.
    EXPECT_EQ(shownItem, 13);
    EXPECT_EQ(doc.m_header.byThreadTension, 26);
    EXPECT_TRUE(prompter.messages.empty());

    // Without points there is nothing to overwrite, so even the change from 26 to 80 is made
    // without a question.
    RunWithOk([](CDetailDlg& dialog) { SelectTension(dialog, 40); });
    EXPECT_EQ(doc.m_header.byThreadTension, 80);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DetailCommandTest, ANewTensionForAPatternWithPointsIsAskedFirst)
{
    AddPoints(3, 26);
    // No keeps the points, the header and insert mode as they were.
    prompter.answers = {IDNO};
    RunWithOk([](CDetailDlg& dialog) { SelectTension(dialog, 20); });
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "Tension value of the all stitch points will change.\nChange the Tension values?");
    EXPECT_EQ(prompter.messages[0].caption, "Confirm");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Tensions(), (std::vector<int>{26, 26, 26}));
    EXPECT_EQ(doc.m_header.byThreadTension, 26);
    EXPECT_EQ(endInsertModeCalls, 0);
    EXPECT_TRUE(doc.IsModified());   // OK itself still counts as a change

    // The refusal left the tension at 26, so choosing item 20 is again a change and asks again.
    // Yes writes 40 to the points and the header and ends insert mode once.
    prompter.answers = {IDYES};
    RunWithOk([](CDetailDlg& dialog) { SelectTension(dialog, 20); });
    EXPECT_EQ(Tensions(), (std::vector<int>{40, 40, 40}));
    EXPECT_EQ(doc.m_header.byThreadTension, 40);
    EXPECT_EQ(endInsertModeCalls, 1);
}

TEST_F(DetailCommandTest, TheFirstPointsTensionDecidesWhetherTheTensionChanged)
{
    // The header says 3.0 but the points carry 2.6: choosing 2.6 asks nothing
    // and leaves the header as it was.
    AddPoints(2, 26);
    // Makes header and points disagree, to show which of them the choice is compared with.
    doc.m_header.byThreadTension = 30;
    RunWithOk([](CDetailDlg& dialog) { SelectTension(dialog, 13); });
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(doc.m_header.byThreadTension, 30);

    // A first point without a tension of its own counts as 2.6.
    doc.GetAt(0)->m_nTension = -1;
    // Item 13 means 26, which equals the assumed tension, so nothing is written and the point
    // keeps its -1.
    RunWithOk([](CDetailDlg& dialog) { SelectTension(dialog, 13); });
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Tensions(), (std::vector<int>{-1, 26}));
}

TEST_F(DetailCommandTest, TheCommentIsCutTo32BytesOfTheCodePage)
{
    // In this code page each of these characters takes two bytes: twenty need 40, and the cut to
    // 32 leaves sixteen whole ones.
    doc.SetCodePage(932);
    // Twenty double-byte characters fit the box (32 characters) but not the field.
    const QString twenty = QString(20, QChar(0x3042));
    RunWithOk([&](CDetailDlg& dialog) {
        auto* comment = qobject_cast<QLineEdit*>(dialog.GetDlgItem(1000));
        comment->setFocus();
        // Typed through the input method, as Japanese text is.
        QInputMethodEvent typed;
        typed.setCommitString(twenty);
        QCoreApplication::sendEvent(comment, &typed);
    });
    EXPECT_EQ(QString::fromStdString(doc.GetComment()), QString(16, QChar(0x3042)));
    // The text fills the field to its last byte and leaves no terminating zero, so a reader must
    // go by the field's size.
    EXPECT_EQ(std::memchr(doc.m_header.szComment, 0, sizeof doc.m_header.szComment), nullptr);
}

// Runs the command inside a started editor, where the frame supplies the document and the preview.
class DetailCommandFrameTest : public AppFixture {};

TEST_F(DetailCommandFrameTest, ExtraSettingsRunsFromTheFramesCommand)
{
    ASSERT_TRUE(Start());
    prompter.dialogHandler = [](QDialog& shown) {
        auto& dialog = static_cast<CDetailDlg&>(shown);
        QTest::mouseClick(dialog.GetDlgItem(1032), Qt::LeftButton);
        QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
        return dialog.result();
    };
    EXPECT_TRUE(Frame().Router().QueryState(ids::ID_SET_DETAIL).enabled);
    // Triggers the action as a menu or ribbon would, so the path from the action to the command is
    // tested too.
    Frame().Router().Action(ids::ID_SET_DETAIL)->trigger();
    EXPECT_EQ(prompter.dialogTitles, std::vector<QString>{"Extra Settings"});
    EXPECT_EQ(Doc().m_header.byStitchType, 18);
    EXPECT_TRUE(Doc().IsModified());
}

// The preview draws with the pattern's settings, so it redraws after OK at
// once, also while it is not playing.
TEST_F(DetailCommandFrameTest, ThePreviewRedrawsWithTheNewSettingsAfterOk)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    for (int i = 0; i < 4; ++i) {
        CStitch* point = Doc().AddPoint();
        point->m_nX = (i % 2) ? 10 : -10;
        point->m_nY = 12 * i;
    }
    // Draws the pattern once without starting playback, so the later redraw cannot come from a
    // running animation.
    Frame().Preview()->StepOnce();
    QTest::qWait(20);
    // The flag must be down before the dialog opens, otherwise its final value would prove
    // nothing.
    ASSERT_EQ(Doc().m_bPreviewDirty, 0) << "the preview has drawn the pattern";
    prompter.dialogHandler = [](QDialog& shown) {
        auto& dialog = static_cast<CDetailDlg&>(shown);
        QTest::mouseClick(dialog.GetDlgItem(1024), Qt::LeftButton);   // needle position Left
        QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
        return dialog.result();
    };
    Frame().Router().Action(ids::ID_SET_DETAIL)->trigger();
    ASSERT_EQ(Doc().m_header.byNeedlePosition, 1);
    QTest::qWait(20);
    // OK raises the flag, so finding it down after the wait means the preview has painted since.
    EXPECT_EQ(Doc().m_bPreviewDirty, 0) << "the preview still shows the pattern with the old settings";
}
