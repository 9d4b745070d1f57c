/*
 * Runs the remote link command of a started editor against a companion that the test controls,
 * then checks what arrived, what the user was told and whether the document kept its modified
 * flag. SendTo aims the command at a server name and executes it through the frame's router, so a
 * pattern has to be in the document first. Results are read from the companion's recorded messages
 * and from the prompter's list.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "TestCompanion.h"
#include "link/CompanionPipe.h"
#include "resources/CommandIds.h"
#include "tests/document/StxPatterns.h"

namespace {

using Behaviour = TestCompanion::Behaviour;

// Both ways of failing show this same text, so the tests tell them apart by the caption.
const QString kTransferFailed = QStringLiteral("Data transfer failed.\nTransfer data again.");

// Send STX in the started editor, by its command id, to a companion of the test's.
class RemoteLinkCommandTest : public AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        WaitForFirstPaint();
    }

    void SendTo(const QString& serverName)
    {
        // The messages are cleared after the pipe is set and before the command runs, so whatever
        // the prompter holds afterwards belongs to this send.
        Frame().RemoteLinkCommand().SetCompanionPipe(CCompanionPipe(serverName, 1000));
        prompter.messages.clear();
        // True means that the command was enabled and ran, not that the transfer succeeded: the
        // failing transfers below pass this check too.
        EXPECT_TRUE(Frame().Router().Execute(ids::ID_REMOTE_LINK_STX));
    }
    void SendablePattern(bool modified)
    {
        // The flag is set last, so that it holds the wanted value whatever appending the points
        // did to it.
        stxtest::AppendMarkers(Doc(), ".S...L...E..");
        Doc().SetModifiedFlag(modified);
    }
};

TEST_F(RemoteLinkCommandTest, CompanionReceivesThePatternAndTheDocumentStaysAsItWas)
{
    for (const bool modified : {false, true}) {
        // A new document for each pass keeps the second pattern from being added to the first.
        Doc().OnNewDocument();
        SendablePattern(modified);
        TestCompanion companion;
        ASSERT_TRUE(companion.Listen());
        SendTo(companion.ServerName());
        ASSERT_TRUE(companion.WaitForMessages(1));
        // The bytes are read as UTF-16 and the first unit is left out: a message of 200 bytes has
        // 100 units, of which 99 become text.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(companion.Messages()[0].constData()) + 1,
                                                companion.Messages()[0].size() / 2 - 1);
        EXPECT_TRUE(text.contains(QStringLiteral("<file name=\"FabDoc\" sent=\"true\">"))) << text.toStdString();
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_EQ(Doc().IsModified(), modified);
    }
}

TEST_F(RemoteLinkCommandTest, FailedTransferShowsItsCaptionWithTheErrorIcon)
{
    SendablePattern(false);
    // Nothing listens under a path in a fresh temporary folder, so the connection itself fails,
    // which has the caption "Confirm".
    QTemporaryDir nobody;
    SendTo(nobody.filePath(QStringLiteral("FBNtoTWYInput")));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kTransferFailed);
    EXPECT_EQ(prompter.messages[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::Ok);

    // A companion that closes at once may still have taken the message; if not, the write's "Error".
    TestCompanion closing(Behaviour::CloseAtOnce);
    ASSERT_TRUE(closing.Listen());
    SendTo(closing.ServerName());
    // With no message the loop checks nothing, which is the case of a companion that took the data
    // before closing.
    for (const PromptMessage& shown : prompter.messages) {
        EXPECT_EQ(shown.text, kTransferFailed);
        EXPECT_EQ(shown.caption, QStringLiteral("Error"));
        EXPECT_EQ(shown.icon, MessageIcon::Error);
    }
    EXPECT_LE(prompter.messages.size(), 1u);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(RemoteLinkCommandTest, NothingGoesOutWithoutPointsOrPastTheCheck)
{
    TestCompanion companion;
    ASSERT_TRUE(companion.Listen());
    Frame().RemoteLinkCommand().SetCompanionPipe(CCompanionPipe(companion.ServerName()));
    // An empty document disables the command, so Execute returns false. The six plain points below
    // enable it, and the refusal then comes from the command's own check, as a message.
    EXPECT_FALSE(Frame().Router().Execute(ids::ID_REMOTE_LINK_STX)) << "enabled without a point";

    stxtest::AppendMarkers(Doc(), "......");
    prompter.messages.clear();
    EXPECT_TRUE(Frame().Router().Execute(ids::ID_REMOTE_LINK_STX));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("There is no Start and End Point")));
    QCoreApplication::processEvents();   // a connection would be taken now
    EXPECT_EQ(companion.Connections(), 0);
}

}  // namespace
