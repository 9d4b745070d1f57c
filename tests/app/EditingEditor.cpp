#include "EditingEditor.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "RecoveryEdits.h"
#include "ScriptedPrompter.h"
#include "app/TrindelApp.h"

// `test_app --editing-editor <settings> <instance> <state> <pattern>`: the
// editor with its settings, single-instance and recovery folders, started on
// the pattern; it makes the recovery edits, prints "edited" and runs until
// it is killed or a minute has passed. Its prompter answers nothing, so no
// dialog waits for a user.
int RunEditingEditor(int argc, char** argv)
{
    QApplication application(argc, argv);
    ScriptedPrompter prompter;
    const QString settings = QString::fromLocal8Bit(argv[2]);
    CTrindelApp app(AppEnvironment{SettingsStore::ForFolder(settings), settings, QString::fromLocal8Bit(argv[3]),
                                   &prompter, QString::fromLocal8Bit(argv[4])});
    if (!app.InitInstance({argv[5]}))
        return 1;
    recovery_edits::Make(app.Document());
    std::puts("edited");
    std::fflush(stdout);
    // exit, not quit: quit closes the window, and the question before that is answered Cancel.
    QTimer::singleShot(60000, &application, [] { QCoreApplication::exit(0); });
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
