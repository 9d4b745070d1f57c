#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;
class UserPrompter;

// The language switch program: it stores the editor's user-interface language
// for the current user ("Language", read by the editor at its next start),
// says so in one message box and ends. It has no window of its own and never
// talks to a running editor.
class CLexiswapApp {
public:
    CLexiswapApp(SettingsStore& settings, UserPrompter& prompter);

    // The whole run, for the command line after the program's name.
    void InitInstance(const QStringList& arguments);

    // 1041 when the command line is "JPN" (in any letter case), else 1033.
    static int ChosenLanguage(const QStringList& arguments);
    // Creates the user's key when there is none, with the language it reads
    // there (1033 in a new key).
    static void EnsureLanguageKey(SettingsStore& settings);
    // The confirmation in the chosen language.
    static QString ConfirmationText(int language);

private:
    SettingsStore& m_settings;
    UserPrompter& m_prompter;
};
