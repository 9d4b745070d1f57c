#include "TrindelApp.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

#include "AboutDlg.h"
#include "Autosave.h"
#include "DataManagerLibrary.h"
#include "DocTemplate.h"
#include "FileChangeWatcher.h"
#include "LanguageLibrary.h"
#include "MainFrame.h"
#include "RecoveryOffer.h"
#include "SessionEnd.h"
#include "ShellCommandLine.h"
#include "document/StringIds.h"
#include "document/Utf8Path.h"
#include "platform/EditorStyle.h"
#include "platform/ProgramLibrary.h"
#include "platform/ProgramPlaces.h"
#include "platform/QtUserPrompter.h"
#include "platform/RecoveryStore.h"
#include "platform/SettingsNames.h"
#include "platform/SingleInstanceGuard.h"
#include "resources/CommandIds.h"

#ifndef Q_OS_WIN
#include <csignal>

#include "platform/TerminationSignals.h"
#endif

int g_nLanguage = 1033;

namespace {

constexpr int kJapanese = 1041;
constexpr int kEnglishCodePage = 1252;
constexpr int kJapaneseCodePage = 932;
constexpr char kInstanceName[] = "FabrinoS";
constexpr int kBrevikMissing = 11134;
constexpr int kHelpFileMissing = 11135;
constexpr int kInstanceLockUnusable = 11160;
// How often a file that a later start asked for looks whether the dialog in its way has closed.
constexpr int kDialogWaitMs = 200;
constexpr int kRecoveryFolderUnwritable = 11167;

#ifdef Q_OS_WIN
constexpr char kHelpExtension[] = ".chm";
#else
constexpr char kHelpExtension[] = ".html";
#endif

// The document's form of a path: absolute, and byte for byte what it was.
std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), error);
    return error ? path : Utf8FromPath(absolute.lexically_normal());
}

}  // namespace

AppEnvironment AppEnvironment::ForProgram()
{
    return AppEnvironment{SettingsStore::ForApplication(), ProgramLibrary::ProgramFolder(),
                          SingleInstanceGuard::DefaultFolder(), nullptr, CRecoveryStore::DefaultFolder(), {}};
}

CTrindelApp::CTrindelApp(AppEnvironment environment)
    : m_environment(std::move(environment)), m_resources(ResourceModule::Editor())
{
    if (!m_environment.prompter) {
        m_pOwnPrompter = std::make_unique<QtUserPrompter>();
        m_environment.prompter = m_pOwnPrompter.get();
    }
}

CTrindelApp::~CTrindelApp()
{
    m_document.SetHost(nullptr);
}

UserPrompter& CTrindelApp::Prompter() const
{
    return *m_environment.prompter;
}

ProgramPlaces CTrindelApp::Places() const
{
    return ProgramPlaces::Of(m_environment.programFolder);
}

void CTrindelApp::SetApplicationStyle()
{
    QApplication::setStyle(new CEditorStyle);
}

void CTrindelApp::SetApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(settings::kRegistryKey));
    QCoreApplication::setApplicationName(QString::fromLatin1(settings::kApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(FABRINO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(FABRINO_APP_ID));
}

std::vector<std::string> CTrindelApp::CommandLineArguments(int argc, char** argv)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    return arguments;
#else
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
#endif
}

bool CTrindelApp::InitInstance(const std::vector<std::string>& arguments)
{
    m_hInstanceMutex = std::make_unique<SingleInstanceGuard>(QString::fromLatin1(kInstanceName),
                                                             m_environment.instanceFolder);
    // A running editor opens the file this start was given, as the shell would have it.
    const std::string file = CShellCommandLine::FileToOpen(arguments);
    const SingleInstanceGuard::Outcome instance =
        m_hInstanceMutex->Acquire(file.empty() ? QByteArray() : QByteArray::fromStdString(AbsolutePath(file)));
    if (instance == SingleInstanceGuard::Outcome::OtherRunning)
        return false;
    if (instance == SingleInstanceGuard::Outcome::Failed)
        return StartFailed();

    Settings().EnsureLanguageValue();
    g_nLanguage = Settings().ReadLanguage();
    LoadLanguageLibrary();

    m_recentFiles.ReadList(Settings());

    const CDocTemplate docTemplate(m_resources.LoadString(ids::IDR_MAINFRAME));
    m_document.SetDefaultTitle(docTemplate.GetDocString(CDocTemplate::fileNewName).toStdString());
    m_document.SetCodePage(m_hLanguageLibrary ? kJapaneseCodePage : kEnglishCodePage);
    m_pMainWnd = std::make_unique<CMainFrame>(m_document, Settings(), m_recentFiles, m_resources, Prompter());
    if (!m_pMainWnd->IsCreated())
        return StartFailed();
    m_pMainWnd->Printing().SetLibraryFolder(m_environment.programFolder);
    m_pMainWnd->Router().AddTarget(CommandLink::Application, this);
    m_document.SetHost(m_pMainWnd.get());
    connect(m_pMainWnd.get(), &CMainFrame::FilesDropped, this,
            [this](const QStringList& paths) { OpenDocumentFile(paths.front()); });
    // Queued: opening may ask the user, which must not happen inside the socket's handler.
    connect(m_hInstanceMutex.get(), &SingleInstanceGuard::ActivationRequested, this,
            &CTrindelApp::OnActivationRequested, Qt::QueuedConnection);
    m_requestedFileTimer.setSingleShot(true);
    m_requestedFileTimer.setInterval(kDialogWaitMs);
    connect(&m_requestedFileTimer, &QTimer::timeout, this, &CTrindelApp::OpenRequestedFile);
    m_pFileWatcher = std::make_unique<CFileChangeWatcher>(m_document, *m_pMainWnd);
    connect(m_pMainWnd.get(), &CMainFrame::DocumentStateUpdated, m_pFileWatcher.get(),
            &CFileChangeWatcher::DocumentStateChanged);
    StartRecovery();

    if (!ProcessShellCommand(arguments))
        return StartFailed();

    m_pMainWnd->LoadWindowLayout();
    m_pMainWnd->show();
    m_pMainWnd->PruneQuickAccessToolbar();
    if (instance == SingleInstanceGuard::Outcome::Unguarded)
        ReportUnusableInstanceLock();
    SetUpHelpFile();
    SetDefaultPatternFolder();
    BindDataManager();
    OfferRecovery();
    m_pMainWnd->Router().UpdateCommands();
    return true;
}

bool CTrindelApp::StartFailed()
{
    m_nExitStatus = kStartFailed;
    return false;
}

// Recovery copies while the pattern is modified, written at once when the
// system ends the editor: by a signal (POSIX) or at the end of the session.
void CTrindelApp::StartRecovery()
{
    if (m_environment.recoveryFolder.isEmpty())
        return;
    m_pRecoveryStore = std::make_unique<CRecoveryStore>(m_environment.recoveryFolder);
    m_pAutosave = std::make_unique<CAutosave>(m_document, *m_pRecoveryStore, CAutosave::IntervalSetting(Settings()));
    connect(m_pAutosave.get(), &CAutosave::WriteFailed, this, &CTrindelApp::ReportUnwritableRecoveryFolder);
    m_pSessionEnd = std::make_unique<CSessionEnd>(m_document, *m_pAutosave, *m_pMainWnd);
    connect(m_pMainWnd.get(), &CMainFrame::DocumentStateUpdated, m_pAutosave.get(), &CAutosave::DocumentStateChanged);
    connect(m_pMainWnd.get(), &CMainFrame::DocumentStateUpdated, m_pSessionEnd.get(),
            &CSessionEnd::DocumentStateChanged);
#ifndef Q_OS_WIN
    m_pTerminationSignals = std::make_unique<TerminationSignals>(std::vector<int>{SIGTERM, SIGHUP});
    connect(m_pTerminationSignals.get(), &TerminationSignals::Received, this, &CTrindelApp::EndBySignal);
#endif
}

void CTrindelApp::OfferRecovery()
{
    if (m_pAutosave)
        CRecoveryOffer(m_document, *m_pRecoveryStore, *m_pAutosave, *m_pMainWnd).Run();
}

// The system asked the editor to end: the changes and the window's layout are
// kept for the next start, and the program ends without asking anything.
void CTrindelApp::EndBySignal(int signalNumber)
{
    m_pAutosave->KeepForNextStart();
    m_pMainWnd->SaveWindowLayout();
    m_hInstanceMutex->Release();
    Settings().Sync();
    if (m_environment.endBySignal)
        m_environment.endBySignal(signalNumber);
#ifndef Q_OS_WIN
    else
        TerminationSignals::EndAsBy(signalNumber);
#endif
}

// Once a run: the user must know that a crash would lose the changes.
void CTrindelApp::ReportUnwritableRecoveryFolder(const QString& folder)
{
    MessageRequest request;
    request.textId = kRecoveryFolderUnwritable;
    request.argument = QDir::toNativeSeparators(folder).toStdString();
    request.icon = MessageIcon::Exclamation;
    m_pMainWnd->ShowMessage(request);
}

void CTrindelApp::LoadLanguageLibrary()
{
    if (g_nLanguage != kJapanese)
        return;
    // Without the library: English, silently.
    m_hLanguageLibrary = CLanguageLibrary::Load(Places().libraries);
    if (!m_hLanguageLibrary)
        return;
    m_hSavedResources = m_resources;
    m_resources = m_hLanguageLibrary->Resources();
}

// A new pattern, or the file named on the command line. A file that cannot be
// opened at all (not an STX name, unreadable) ends the program before its
// window shows; an STX file that the reader refuses has shown its message and
// leaves an empty pattern carrying its name.
bool CTrindelApp::ProcessShellCommand(const std::vector<std::string>& arguments)
{
    const std::string file = CShellCommandLine::FileToOpen(arguments);
    if (file.empty())
        return m_document.OnFileNew();
    const std::string path = AbsolutePath(file);
    if (!IsPatternNameOrReported(path) || !m_document.OnOpenDocument(path))
        return false;
    m_pMainWnd->InitialUpdateView();
    return true;
}

// The document turns a name that is no pattern's away without a word; given
// by the shell it is all the user asked for, so the user learns why nothing opened.
bool CTrindelApp::IsPatternNameOrReported(const std::string& path)
{
    if (CTrindelDoc::IsStxPath(path))
        return true;
    MessageRequest request;
    request.textId = ids::IDS_OPEN_FAILED;
    request.argument = path;
    request.captionId = ids::IDS_CAPTION_CONFIRM;
    request.icon = MessageIcon::Error;
    m_pMainWnd->ShowMessage(request);
    return false;
}

// The editor runs without the single-instance lock; the user can mend that.
void CTrindelApp::ReportUnusableInstanceLock()
{
    MessageRequest request;
    request.textId = kInstanceLockUnusable;
    request.argument = QDir::toNativeSeparators(m_hInstanceMutex->LockPath()).toStdString();
    request.icon = MessageIcon::Exclamation;
    m_pMainWnd->ShowMessage(request);
}

void CTrindelApp::SetUpHelpFile()
{
    const QString name = QStringLiteral("FabrinoHelp") + (g_nLanguage == kJapanese ? QStringLiteral("J") : QString());
    m_strHelpFilePath = QDir(Places().help).absoluteFilePath(name + QLatin1String(kHelpExtension));
}

void CTrindelApp::SetDefaultPatternFolder()
{
    if (!Settings().GetProfileString(settings::kSectionDesignPath, settings::kStxDesign, QString()).isEmpty())
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    Settings().WriteProfileString(settings::kSectionDesignPath, settings::kStxDesign,
                                  QDir::toNativeSeparators(documents + QStringLiteral("/Fabrino")));
}

void CTrindelApp::BindDataManager()
{
    if (m_pDataManager)
        return;
    m_pDataManager = CDataManagerLibrary::Load(Places().libraries);
    if (!m_pDataManager) {
        m_pMainWnd->SetDataManager(nullptr);
        MessageRequest request;
        request.textId = kBrevikMissing;
        ShowAfterFirstPaint(request);
        return;
    }
    m_pMainWnd->SetDataManager(m_pDataManager.get());
    if (g_nLanguage == kJapanese)
        m_pDataManager->Lexiswap(kJapanese);
}

// The window comes first: a box shown before it paints holds up the whole
// start-up (the window paints only under the box, and the box's buttons look
// up their icons before either shows).
void CTrindelApp::ShowAfterFirstPaint(const MessageRequest& request)
{
    if (m_waitingMessages.empty())
        m_pMainWnd->installEventFilter(this);
    m_waitingMessages.push_back(request);
}

bool CTrindelApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_pMainWnd.get()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &CTrindelApp::ShowWaitingMessages);
    }
    return QObject::eventFilter(watched, event);
}

void CTrindelApp::ShowWaitingMessages()
{
    const std::vector<MessageRequest> messages = std::move(m_waitingMessages);
    m_waitingMessages.clear();
    for (const MessageRequest& request : messages) {
        if (m_pMainWnd)
            m_pMainWnd->ShowMessage(request);
    }
}

int CTrindelApp::ExitInstance()
{
    // A normal end: the recovery copy goes (it stays when the system ended the editor).
    if (m_pAutosave)
        m_pAutosave->EndOfRun();
#ifndef Q_OS_WIN
    m_pTerminationSignals.reset();
#endif
    m_pSessionEnd.reset();
    m_pAutosave.reset();
    m_pRecoveryStore.reset();
    m_pFileWatcher.reset();
    // The window goes before the libraries, as it does when the framework's
    // message loop ends: nothing of it outlives them, nor is it laid out again
    // for the English font.
    m_document.SetHost(nullptr);
    m_pMainWnd.reset();
    m_pDataManager.reset();
    if (m_hLanguageLibrary) {
        m_resources = *m_hSavedResources;
        m_hSavedResources.reset();
        m_hLanguageLibrary.reset();
    }
    if (m_hInstanceMutex)
        m_hInstanceMutex->Release();
    Settings().Sync();
    return m_nExitStatus;
}

// --- Opening files ------------------------------------------------------------

bool CTrindelApp::OpenDocumentFile(const QString& path)
{
    if (!m_document.SaveModified())
        return false;
    const bool opened = m_document.OnOpenDocument(QFileInfo(path).absoluteFilePath().toStdString());
    m_pMainWnd->InitialUpdateView();
    return opened;
}

// A later start of the editor: the window comes to the front, and the file
// that start was given opens here as File Open opens a file (after asking about
// unsaved changes), once no dialog of this editor is in the way. A name that
// is no pattern's is turned away as on this editor's own command line, before
// anything is asked.
void CTrindelApp::OnActivationRequested(const QByteArray& file)
{
    m_pMainWnd->ActivateFrame();
    if (file.isEmpty())
        return;
    m_strRequestedFile = file;
    OpenRequestedFile();
}

void CTrindelApp::OpenRequestedFile()
{
    if (m_strRequestedFile.isEmpty())
        return;
    if (QApplication::activeModalWidget()) {
        m_requestedFileTimer.start();
        return;
    }
    const std::string file = m_strRequestedFile.toStdString();
    m_strRequestedFile.clear();
    if (!IsPatternNameOrReported(file) || !m_document.SaveModified())
        return;
    m_document.OnOpenDocument(file);
    m_pMainWnd->InitialUpdateView();
}

void CTrindelApp::OnOpenRecentFile(int index)
{
    if (index < 0 || index >= m_recentFiles.Paths().size())
        return;
    const QString path = m_recentFiles.Paths()[index];
    if (!m_document.SaveModified())
        return;
    if (!m_document.OnOpenDocument(path.toStdString())) {
        // A file that is gone or no pattern leaves the list; a cancelled question does not.
        m_recentFiles.Remove(index);
        m_recentFiles.WriteList(Settings());
        m_pMainWnd->UpdateRecentFileMenu();
    }
    m_pMainWnd->InitialUpdateView();
}

// --- Commands -----------------------------------------------------------------

bool CTrindelApp::HasCommand(int id) const
{
    if (id >= ids::ID_FILE_MRU_FILE1 && id < ids::ID_FILE_MRU_FILE1 + m_recentFiles.GetSize())
        return id - ids::ID_FILE_MRU_FILE1 < m_recentFiles.Paths().size();
    return id == ids::ID_FILE_NEW || id == ids::ID_APP_EXIT || id == ids::ID_APP_ABOUT || id == ids::ID_HELP;
}

void CTrindelApp::OnCommand(int id)
{
    switch (id) {
    case ids::ID_FILE_NEW: OnFileNew(); return;
    case ids::ID_APP_EXIT: m_pMainWnd->close(); return;
    case ids::ID_APP_ABOUT: OnAppAbout(); return;
    case ids::ID_HELP: OnHelp(); return;
    default: OnOpenRecentFile(id - ids::ID_FILE_MRU_FILE1); return;
    }
}

void CTrindelApp::OnFileNew()
{
    m_document.OnFileNew();
}

void CTrindelApp::OnAppAbout()
{
    CAboutDlg dialog(m_resources, m_pMainWnd.get());
    Prompter().ExecDialog(dialog);
}

void CTrindelApp::OnHelp()
{
    if (!QFileInfo(m_strHelpFilePath).isFile()) {
        MessageRequest request;
        request.textId = kHelpFileMissing;
        request.argument = QDir::toNativeSeparators(m_strHelpFilePath).toStdString();
        m_pMainWnd->ShowMessage(request);
        return;
    }
    Prompter().OpenUrl(QUrl::fromLocalFile(m_strHelpFilePath));
}
