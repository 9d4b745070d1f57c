// fabrino-stx-qt: the commands of fabrino-stx that need Qt. fabrino-stx runs
// it in its own place for them, with the same arguments, so that its output
// and exit status are the command's.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "SheetCommand.h"
#include "cli/Arguments.h"
#include "cli/CommandSupport.h"
#include "cli/ConsoleHost.h"
#include "document/AtomicFile.h"
#include "document/TrindelDoc.h"
#include "link/SendStxCommand.h"
#include "link/TransferMessage.h"

namespace {

const char kUsage[] =
    "Usage: fabrino-stx message FILE.stx OUT.xml\n"
    "       fabrino-stx send FILE.stx\n"
    "       fabrino-stx sheet FILE.stx OUT.pdf [--paper a4|letter]\n"
    "(fabrino-stx --help tells more)\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return kExitError;
}

// The commands say everything themselves; Qt's own warnings (such as a
// missing XDG_RUNTIME_DIR) would only mix with their output.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void ComplainNotBuilt(const std::string& path)
{
    Complain(path + ": no transfer message can be built: the file's name has characters XML cannot hold");
}

int Message(const std::string& path, const std::string& outPath)
{
    CTrindelDoc doc;
    if (!LoadTitled(path, doc))
        return kExitError;
    CTransferMessage message;
    if (!CSendStxCommand::BuildMessage(doc, message)) {
        ComplainNotBuilt(path);
        return kExitError;
    }
    if (!WriteFileAtomically(outPath, message.m_pXml.get(), message.m_cbXml)) {
        Complain(outPath + ": cannot be written");
        return kExitError;
    }
    return kExitPassed;
}

// The check's messages on standard output, as `check` prints them; a failed
// transfer's message on standard error.
int Send(const std::string& path)
{
    CTrindelDoc doc;
    if (!LoadTitled(path, doc))
        return kExitError;
    CConsoleHost checks(stdout);
    CConsoleHost failures(stderr, "fabrino-stx: ");
    doc.SetHost(&checks);
    const CSendStxCommand::Outcome outcome = CSendStxCommand().Execute(&doc, failures);
    doc.SetHost(nullptr);
    switch (outcome) {
    case CSendStxCommand::Outcome::Sent: return kExitPassed;
    case CSendStxCommand::Outcome::Refused: return kExitRefused;
    case CSendStxCommand::Outcome::NotBuilt: ComplainNotBuilt(path); return kExitError;
    default: return kExitError;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = Utf8Arguments(argc, argv);
    qInstallMessageHandler(DropQtMessage);
    if (!args.empty() && args[0] == "sheet")
        return SheetCommand(argc, argv, args);
    QCoreApplication application(argc, argv);   // the event loop the socket writes in
    if (args.size() == 3 && args[0] == "message")
        return Message(args[1], args[2]);
    if (args.size() == 2 && args[0] == "send")
        return Send(args[1]);
    return Usage();
}
