#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/TrindelDoc.h"
#include "platform/CommandTarget.h"
#include "platform/RecentFileList.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"

class CAutosave;
class CDataManagerLibrary;
class CFileChangeWatcher;
class CLanguageLibrary;
class CMainFrame;
class CRecoveryStore;
class CSessionEnd;
class ProgramLibrary;
class SingleInstanceGuard;
class TerminationSignals;
struct ProgramPlaces;
class UserPrompter;

// The language read at start-up: 1033, 1041, or whatever the settings held
// (only 1041 counts as Japanese).
extern int g_nLanguage;

// Where the application finds what lies outside the program: its settings,
// the program's folder (its libraries and help file are where ProgramPlaces
// says), the folder of the single-instance lock, and the prompter for
// everything that waits for the user. The program uses ForProgram(); tests
// give folders of their own and a scripted prompter.
struct AppEnvironment {
    SettingsStore settings;
    QString programFolder;
    QString instanceFolder;
    UserPrompter* prompter = nullptr;   // null: real dialogs
    QString recoveryFolder{};           // the recovery copies; empty: none are made or offered
    // How the program ends once it has done what a termination signal asks
    // (POSIX); empty: as the signal itself ends it.
    std::function<void(int)> endBySignal{};

    static AppEnvironment ForProgram();
};

// The application object: start-up and shutdown, the one document and the
// main frame, and the application's commands (New, recent files, Exit,
// About, Help). It is the last link of the command chain.
class CTrindelApp : public QObject, public CommandTarget {
    Q_OBJECT
public:
    explicit CTrindelApp(AppEnvironment environment);
    ~CTrindelApp() override;

    // The names the desktop knows the program by: organisation, application
    // and version, and the desktop entry (which gives it its icon and file type).
    static void SetApplicationIdentity();
    // The style of every window: the platform's, without icons on dialog buttons.
    static void SetApplicationStyle();

    // The command line after the program name (and after the options Qt took),
    // as the system gave it: bytes on Unix-like systems, where a file name need
    // not be valid UTF-8; UTF-8 on Windows, read from the UTF-16 command line.
    // Call it once the QApplication exists.
    static std::vector<std::string> CommandLineArguments(int argc, char** argv);

    // Start-up; false ends the program (another editor runs, or the command
    // line named a file that could not be opened). arguments as CommandLineArguments gives them.
    bool InitInstance(const std::vector<std::string>& arguments);
    // The end of the run; returns the program's exit status: kStartFailed when
    // the start failed, else 0 (a start that handed over to the running editor
    // did what it was asked).
    int ExitInstance();
    static constexpr int kStartFailed = 1;

    CTrindelDoc& Document() { return m_document; }
    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }
    CRecentFileList& RecentFiles() { return m_recentFiles; }
    SettingsStore& Settings() { return m_environment.settings; }
    const ResourceModule& Resources() const { return m_resources; }
    const QString& HelpFilePath() const { return m_strHelpFilePath; }
    // The end of the desktop session; nullptr when no recovery copies are made.
    CSessionEnd* SessionEnd() const { return m_pSessionEnd.get(); }

    // Replaces the open pattern by the file (after SaveModified), as File Open
    // does once the file is chosen; false when it was not opened.
    bool OpenDocumentFile(const QString& path);

    void OnFileNew();
    void OnAppAbout();
    void OnHelp();

    // --- CommandTarget ---
    bool HasCommand(int id) const override;
    void OnCommand(int id) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadLanguageLibrary();
    void StartRecovery();
    void OfferRecovery();
    void EndBySignal(int signalNumber);
    void ReportUnwritableRecoveryFolder(const QString& folder);
    // False, remembering that the start failed.
    bool StartFailed();
    bool ProcessShellCommand(const std::vector<std::string>& arguments);
    // False, after message 11143, for a name that is no STX file's.
    bool IsPatternNameOrReported(const std::string& path);
    void ReportUnusableInstanceLock();
    void SetUpHelpFile();
    void SetDefaultPatternFolder();
    void BindDataManager();
    // A message that needs no answer at once, shown after the window's first paint.
    void ShowAfterFirstPaint(const MessageRequest& request);
    void ShowWaitingMessages();
    void OnOpenRecentFile(int index);
    void OnActivationRequested(const QByteArray& file);
    void OpenRequestedFile();
    UserPrompter& Prompter() const;
    ProgramPlaces Places() const;

    AppEnvironment m_environment;
    std::unique_ptr<UserPrompter> m_pOwnPrompter;
    std::unique_ptr<SingleInstanceGuard> m_hInstanceMutex;
    std::unique_ptr<CLanguageLibrary> m_hLanguageLibrary;
    std::optional<ResourceModule> m_hSavedResources;
    ResourceModule m_resources;
    std::unique_ptr<CDataManagerLibrary> m_pDataManager;
    CRecentFileList m_recentFiles;
    QString m_strHelpFilePath;
    QByteArray m_strRequestedFile;   // a later start's file, waiting for a dialog to close
    QTimer m_requestedFileTimer;
    std::vector<MessageRequest> m_waitingMessages;
    int m_nExitStatus = 0;
    CTrindelDoc m_document;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::unique_ptr<CFileChangeWatcher> m_pFileWatcher;
    std::unique_ptr<CRecoveryStore> m_pRecoveryStore;
    std::unique_ptr<CAutosave> m_pAutosave;
    std::unique_ptr<CSessionEnd> m_pSessionEnd;
#ifndef Q_OS_WIN
    std::unique_ptr<TerminationSignals> m_pTerminationSignals;
#endif
};
