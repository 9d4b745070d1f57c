/*
 * Tests the message and send subcommands, which need the separate Qt helper program, against a
 * TestCompanion living in the test process. The fixture points the tool's runtime folder at a
 * temporary one where the companion listens, starts the tool and keeps the test's event loop
 * turning until it ends. The XML that message writes serves as the reference for the bytes that
 * send delivers. The last test copies the programs into other folders to check how the helper is
 * found.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "QtPrinters.h"
#include "TestCompanion.h"
#include "tests/document/StxPatterns.h"

namespace {

using Behaviour = TestCompanion::Behaviour;

const QString kTool = QStringLiteral(FABRINO_BINARY_DIR "/cli/fabrino-stx");
const QString kHelper = QStringLiteral(FABRINO_BINARY_DIR "/cli/fabrino-stx-qt");

struct ToolResult {
    int status = -1;
    QString out;
    QString err;
};

// A missing file and an empty one both give an empty array.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// fabrino-stx message and send as processes. The user's runtime folder, where
// send looks for the companion, is a private temporary folder of the test's.
class TransferCommands : public ::testing::Test {
protected:
    ToolResult Start(const QStringList& args, const QString& program = kTool)
    {
        QProcess process;
        // The tool keeps the rest of the user's environment; replacing just the runtime folder
        // keeps it away from a companion the user may really be running.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        process.setProcessEnvironment(environment);
        process.start(program, args);
        // The companion takes its connection while the tool runs.
        TestCompanion::SpinUntil([&] { return process.state() == QProcess::NotRunning; }, 30000);
        // The exit code of a crashed process means nothing, so it is reported as -1.
        return ToolResult{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
    }
    // A pattern the send check lets through, as dir/good.stx.
    QString GoodPattern()
    {
        CTrindelDoc doc;
        stxtest::AppendMarkers(doc, ".S...L...E..");
        // The stream below cannot create folders. On a second call the folder is already there,
        // and mkdir's false result does no harm.
        QDir(m_files.path()).mkdir(QStringLiteral("dir"));
        const QString path = m_files.filePath(QStringLiteral("dir/good.stx"));
        std::ofstream file(path.toStdString(), std::ios::binary);
        doc.WriteStx(file);
        return path;
    }
    QString PathOf(const QString& name) const { return m_files.filePath(name); }

    QTemporaryDir m_runtime;
    QTemporaryDir m_files;
};

TEST_F(TransferCommands, SendDeliversTheMessageThatMessageWrites)
{
    // The companion has to listen in this folder before send starts, because Start passes the same
    // folder to the tool as XDG_RUNTIME_DIR.
    TestCompanion companion(Behaviour::Read, m_runtime.path());
    ASSERT_TRUE(companion.Listen());
    const QString pattern = GoodPattern();

    const ToolResult sent = Start({QStringLiteral("send"), pattern});
    EXPECT_EQ(sent.status, 0) << sent.err.toStdString();
    EXPECT_EQ(sent.out, QString());
    EXPECT_EQ(sent.err, QString());
    // The tool may have ended before the companion has read its data, so the message is waited
    // for.
    ASSERT_TRUE(companion.WaitForMessages(1));

    const QString xml = PathOf(QStringLiteral("good.xml"));
    const ToolResult written = Start({QStringLiteral("message"), pattern, xml});
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(written.out + written.err, QString());
    const QByteArray message = ReadBytes(xml);
    EXPECT_TRUE(companion.Messages()[0] == message);
    // The lengths are given because the text is UTF-16 in little-endian order, and a zero byte
    // would end a plain C string. Here two bytes of byte order mark and five characters of two
    // bytes make 12; below, the 15 characters of name="good.stx" make 30.
    EXPECT_TRUE(message.startsWith(QByteArray("\xFF\xFE<\0?\0x\0m\0l\0", 12)));
    // Named like the editor's title: the file's name without its folder.
    EXPECT_TRUE(message.contains(QByteArray("n\0a\0m\0e\0=\0\"\0g\0o\0o\0d\0.\0s\0t\0x\0\"\0", 30)));
}

TEST_F(TransferCommands, SendTellsARefusalOrAFailedTransfer)
{
    const QString good = GoodPattern();
    const QString unmarked = QStringLiteral(FABRINO_TEST_DATA_DIR "/three_points.stx");
    const QString gone = PathOf(QStringLiteral("gone.stx"));
    struct Case {
        const char* what;
        bool companion;
        QString file;
        int status;
        QString out;
        QString err;
    };
    const Case cases[] = {
        {"no companion", false, good, 2, QString(),
         QStringLiteral("fabrino-stx: Data transfer failed.\nTransfer data again.\n")},
        {"refused by the check", true, unmarked, 1,
         QStringLiteral("Three or more stitch points are required after the End Point.\n"), QString()},
        {"no such file", true, gone, 2, QString(), QStringLiteral("fabrino-stx: ") + gone + ": no such file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The object is created in each case, but without Listen there is nothing to connect to.
        // The other two cases do listen, so their count of 0 connections shows that the tool gave
        // up before contacting the companion.
        TestCompanion companion(Behaviour::Read, m_runtime.path());
        if (c.companion) {
            ASSERT_TRUE(companion.Listen());
        }
        const ToolResult r = Start({QStringLiteral("send"), c.file});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(companion.Connections(), 0);
    }
}

TEST_F(TransferCommands, MessageWritesNothingWhenItCannot)
{
    const ToolResult unreadable = Start({QStringLiteral("message"), PathOf(QStringLiteral("gone.stx")), PathOf("out.xml")});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("out.xml"))));

    // The folder in this path does not exist, so the pattern can be read but its message cannot be
    // stored.
    const QString nowhere = PathOf(QStringLiteral("no folder/out.xml"));
    const ToolResult unwritable = Start({QStringLiteral("message"), GoodPattern(), nowhere});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err, QStringLiteral("fabrino-stx: ") + nowhere + ": cannot be written\n");
}

// fabrino-stx runs its helper from its own folder, or installed from
// ../lib/fabrino/; without it the Qt commands say they are not available.
TEST_F(TransferCommands, HelperIsFoundBesideOrInstalledElseTheCommandIsNotAvailable)
{
    // Two layouts: one folder holding nothing but the tool, and an installed tree with the tool in
    // usr/bin and the helper in usr/lib/fabrino. QFile::copy carries the permissions over, so the
    // copies can be executed.
    const QString alone = PathOf(QStringLiteral("alone"));
    const QString bin = PathOf(QStringLiteral("usr/bin"));
    const QString lib = PathOf(QStringLiteral("usr/lib/fabrino"));
    for (const QString& folder : {alone, bin, lib})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(kTool, alone + "/fabrino-stx"));
    ASSERT_TRUE(QFile::copy(kTool, bin + "/fabrino-stx"));
    ASSERT_TRUE(QFile::copy(kHelper, lib + "/fabrino-stx-qt"));
    const QString pattern = GoodPattern();

    // send is given one argument too many here, yet the missing helper is what gets reported, so
    // it is noticed before the arguments are judged.
    for (const char* command : {"message", "send"}) {
        const ToolResult missing = Start({QString::fromUtf8(command), pattern, PathOf("x.xml")}, alone + "/fabrino-stx");
        EXPECT_EQ(missing.status, 2);
        EXPECT_EQ(missing.err, QStringLiteral("fabrino-stx: ") + command +
                                   ": not available: it needs fabrino-stx-qt, which is neither beside fabrino-stx "
                                   "nor in ../lib/fabrino/\n");
    }
    // From usr/bin the path ../lib/fabrino/ leads to the copied helper. The command and pattern
    // are the same as in the failing run, so the place of the helper makes the difference.
    const ToolResult installed = Start({QStringLiteral("message"), pattern, PathOf("x.xml")}, bin + "/fabrino-stx");
    EXPECT_EQ(installed.status, 0) << installed.err.toStdString();
    EXPECT_FALSE(ReadBytes(PathOf(QStringLiteral("x.xml"))).isEmpty());
}

}  // namespace
