/*
 * Takes the process from raw arguments to exit code: Qt's application object, then the editor's
 * start-up, event loop and shutdown.
 */
#include <QApplication>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "FirstPaintExit.h"
#include "InformationOptions.h"
#include "TrindelApp.h"

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // Libraries come from the program's folder and System32 only, before anything is loaded.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
#endif
    CInformationOptions::AnswerIfAsked(argc, argv);
    QApplication application(argc, argv);
    CTrindelApp::SetApplicationIdentity();
    CTrindelApp::SetApplicationStyle();
    std::optional<CFirstPaintExit> timedStart;
    if (CFirstPaintExit::IsAsked())
        timedStart.emplace();
    // Declared after the QApplication, so it is destroyed first, while its widgets can still be
    // torn down.
    CTrindelApp app(AppEnvironment::ForProgram());
    if (!app.InitInstance(CTrindelApp::CommandLineArguments(argc, argv)))
        return app.ExitInstance();
    const int result = QApplication::exec();
    // The return value is dropped; after a normal run the event loop's code counts.
    app.ExitInstance();
    return result;
}
