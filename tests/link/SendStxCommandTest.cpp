#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "TestCompanion.h"
#include "document/StringIds.h"
#include "link/LinkStringIds.h"
#include "link/SendStxCommand.h"
#include "link/TransferMessage.h"
#include "tests/document/StxPatterns.h"

namespace {

using Behaviour = TestCompanion::Behaviour;
using Outcome = CSendStxCommand::Outcome;

// Records the message boxes; the check's go to the document's host, the
// transfer's to the failures host.
struct RecordingHost : DocumentHost {
    int ShowMessage(const MessageRequest& request) override
    {
        messages.push_back(request);
        return DocumentHost::ShowMessage(request);
    }
    std::vector<MessageRequest> messages;
};

// A pattern the send check lets through, as a saved file named flower.stx.
class SendStx : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc.SetHost(&m_checks);
        stxtest::AppendMarkers(m_doc, ".S...L...E..");
        m_doc.SetTitle("flower.stx");
        m_doc.SetModifiedFlag(false);
    }
    QByteArray ExpectedMessage()
    {
        CTransferMessage message;
        EXPECT_TRUE(CSendStxCommand::BuildMessage(m_doc, message));
        return QByteArray(reinterpret_cast<const char*>(message.m_pXml.get()), message.m_cbXml);
    }
    void ExpectTransferFailed(int captionId) const
    {
        ASSERT_EQ(m_failures.messages.size(), 1u);
        const MessageRequest& shown = m_failures.messages[0];
        EXPECT_EQ(shown.textId, ids::IDS_TRANSFER_FAILED);
        EXPECT_EQ(shown.captionId, captionId);
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    }

    CTrindelDoc m_doc;
    RecordingHost m_checks;
    RecordingHost m_failures;
};

TEST_F(SendStx, CompanionReceivesTheMessageAndNothingIsShown)
{
    for (const bool modified : {false, true}) {
        m_doc.SetModifiedFlag(modified);
        TestCompanion companion;
        ASSERT_TRUE(companion.Listen());
        EXPECT_EQ(CSendStxCommand(CCompanionPipe(companion.ServerName())).Execute(&m_doc, m_failures), Outcome::Sent);
        ASSERT_TRUE(companion.WaitForMessages(1));
        EXPECT_TRUE(companion.Messages()[0] == ExpectedMessage());
        EXPECT_TRUE(companion.Messages()[0].contains(QByteArray("f\0l\0o\0w\0e\0r\0.\0s\0t\0x\0", 20)));
        EXPECT_TRUE(m_checks.messages.empty());
        EXPECT_TRUE(m_failures.messages.empty());
        EXPECT_EQ(m_doc.IsModified(), modified);
    }
}

TEST_F(SendStx, NoCompanionShowsTransferFailedWithConfirm)
{
    QTemporaryDir empty;
    const CSendStxCommand command(CCompanionPipe(empty.filePath(QStringLiteral("FBNtoTWYInput"))));
    EXPECT_EQ(command.Execute(&m_doc, m_failures), Outcome::NotOpened);
    ExpectTransferFailed(ids::IDS_CAPTION_CONFIRM);
    EXPECT_TRUE(m_checks.messages.empty());
    EXPECT_FALSE(m_doc.IsModified());
}

// A message this small fits in what the socket holds for the companion: one
// that never reads it has still taken it, and one that closes at once may do
// so before or after the bytes went in. Either way the window does not hang,
// and a failure is the write's "Error".
TEST_F(SendStx, CompanionThatClosesOrNeverReadsEndsTheCommand)
{
    for (const Behaviour behaviour : {Behaviour::CloseAtOnce, Behaviour::NeverRead}) {
        SCOPED_TRACE(static_cast<int>(behaviour));
        m_failures.messages.clear();
        TestCompanion companion(behaviour);
        ASSERT_TRUE(companion.Listen());
        const Outcome outcome =
            CSendStxCommand(CCompanionPipe(companion.ServerName(), 1000)).Execute(&m_doc, m_failures);
        if (behaviour == Behaviour::NeverRead) {
            EXPECT_EQ(outcome, Outcome::Sent);
        }
        if (outcome == Outcome::WriteFailed) {
            ExpectTransferFailed(ids::IDS_CAPTION_ERROR);
        } else {
            EXPECT_EQ(outcome, Outcome::Sent);
            EXPECT_TRUE(m_failures.messages.empty());
        }
        EXPECT_FALSE(m_doc.IsModified());
    }
}

TEST_F(SendStx, RefusedOrUnbuildablePatternIsNotSent)
{
    TestCompanion companion;
    ASSERT_TRUE(companion.Listen());
    const CSendStxCommand command(CCompanionPipe(companion.ServerName()));

    EXPECT_EQ(command.Execute(nullptr, m_failures), Outcome::NoDocument);

    m_doc.SetTitle("bell\a.stx");   // no XML can hold the name: nothing sent, nothing shown
    EXPECT_EQ(command.Execute(&m_doc, m_failures), Outcome::NotBuilt);

    CTrindelDoc unmarked;
    unmarked.SetHost(&m_checks);
    stxtest::AppendMarkers(unmarked, "......");
    EXPECT_EQ(command.Execute(&unmarked, m_failures), Outcome::Refused);
    ASSERT_EQ(m_checks.messages.size(), 1u);
    EXPECT_EQ(m_checks.messages[0].textId, ids::IDS_NO_START_AND_END);

    QCoreApplication::processEvents();   // a connection would be taken now
    EXPECT_EQ(companion.Connections(), 0);
    EXPECT_TRUE(m_failures.messages.empty());
}

}  // namespace
