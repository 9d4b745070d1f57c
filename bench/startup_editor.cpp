// The editor's start-up as main() runs it, ended at the first paint of the
// main window. Settings and the single-instance lock live in a folder of the
// run's own; message boxes (the missing data-manager library) are answered at once.
//
//   startup_editor [--beside-libraries] [--japanese] [pattern.stx]
//
// --beside-libraries takes the libraries from the build's program folder
// (the data manager, the Japanese resources), --japanese starts with the
// setting "Language" 1041.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>

#include "FirstPaint.h"
#include "ImmediatePrompter.h"
#include "app/MainFrame.h"
#include "app/TrindelApp.h"

namespace {

bool TakeSwitch(std::vector<std::string>& arguments, const char* name)
{
    const auto it = std::find(arguments.begin(), arguments.end(), name);
    if (it == arguments.end())
        return false;
    arguments.erase(it);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::vector<std::string> arguments = CTrindelApp::CommandLineArguments(argc, argv);
    const bool besideLibraries = TakeSwitch(arguments, "--beside-libraries");
    const bool japanese = TakeSwitch(arguments, "--japanese");
    QTemporaryDir folder;
    SettingsStore settings = SettingsStore::ForFolder(folder.path());
    if (japanese)
        settings.WriteLanguage(1041);
    ImmediatePrompter prompter;
    CTrindelApp app(AppEnvironment{std::move(settings),
                                   besideLibraries ? QStringLiteral(FABRINO_RUNTIME_DIR)
                                                   : QCoreApplication::applicationDirPath(),
                                   folder.path(), &prompter});
    if (!app.InitInstance(arguments))
        return 1;
    QuitAfterFirstPaint quit(app.MainFrame());
    const int result = QApplication::exec();
    app.ExitInstance();
    PrintPeakMemory();
    return result;
}
