/*
 * Runs the language switch once, without exec(); mid(1) drops the program's path, which would keep
 * "JPN" from matching.
 */
#include <QApplication>

#include "LexiswapApp.h"
#include "platform/QtUserPrompter.h"
#include "platform/SettingsStore.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SettingsStore settings = SettingsStore::ForApplication();
    QtUserPrompter prompter;
    CLexiswapApp(settings, prompter).InitInstance(QApplication::arguments().mid(1));
    return 0;
}
