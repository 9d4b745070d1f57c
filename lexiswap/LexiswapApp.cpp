#include "LexiswapApp.h"

#include "platform/SettingsStore.h"
#include "platform/UserPrompter.h"

namespace {

constexpr int kEnglish = 1033;
constexpr int kJapanese = 1041;
constexpr char kProgramName[] = "Lexiswap";

}  // namespace

CLexiswapApp::CLexiswapApp(SettingsStore& settings, UserPrompter& prompter) : m_settings(settings), m_prompter(prompter) {}

// The arguments joined as the command line they were typed on, so "JPN x"
// is not "JPN". A user who types "jpn" means Japanese too.
int CLexiswapApp::ChosenLanguage(const QStringList& arguments)
{
    const QString commandLine = arguments.join(QLatin1Char(' '));
    return commandLine.compare(QLatin1String("JPN"), Qt::CaseInsensitive) == 0 ? kJapanese : kEnglish;
}

void CLexiswapApp::EnsureLanguageKey(SettingsStore& settings)
{
    if (settings.IsUserStoreNew())
        settings.WriteLanguage(settings.ReadLanguage());
}

QString CLexiswapApp::ConfirmationText(int language)
{
    return language == kJapanese ? QStringLiteral("言語の切り替えが完了しました。")
                                 : QStringLiteral("Switch to language complete.");
}

// Failures to write are silent: the confirmation is shown all the same.
void CLexiswapApp::InitInstance(const QStringList& arguments)
{
    EnsureLanguageKey(m_settings);
    const int language = ChosenLanguage(arguments);
    m_settings.WriteLanguage(language);
    PromptMessage message;
    message.text = ConfirmationText(language);
    message.caption = QString::fromLatin1(kProgramName);
    message.icon = MessageIcon::Information;
    message.buttons = MessageButtons::Ok;
    m_prompter.ShowMessage(nullptr, message);
}
