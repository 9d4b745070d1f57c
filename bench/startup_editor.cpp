// The editor's start-up as main() runs it, ended at the first paint of the
// main window. Settings and the single-instance lock live in a folder of the
// run's own; message boxes (the missing data-manager library) are answered at once.
#include <QApplication>
#include <QTemporaryDir>

#include "FirstPaint.h"
#include "ImmediatePrompter.h"
#include "app/MainFrame.h"
#include "app/TrindelApp.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    ImmediatePrompter prompter;
    CTrindelApp app(AppEnvironment{SettingsStore::ForFolder(folder.path()), QCoreApplication::applicationDirPath(),
                                   folder.path(), &prompter});
    if (!app.InitInstance(CTrindelApp::CommandLineArguments(argc, argv)))
        return 1;
    QuitAfterFirstPaint quit(app.MainFrame());
    const int result = QApplication::exec();
    app.ExitInstance();
    PrintPeakMemory();
    return result;
}
