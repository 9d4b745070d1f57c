#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of an editor that a test starts as a process of its own:
// offscreen, with the runtime folder (its single-instance lock and socket),
// the settings and the home folder all in the test's folders, so that it
// neither meets an editor of the user's or of another test nor touches the
// user's own settings and files.
inline QProcessEnvironment EditorEnvironment(const QString& runtimeFolder, const QString& configFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
    environment.insert("XDG_CONFIG_HOME", configFolder);
    environment.insert("XDG_CONFIG_DIRS", configFolder + "/machine");
    environment.insert("HOME", configFolder);
    return environment;
}
