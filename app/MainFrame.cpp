#include "MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "DetailCommand.h"
#include "DocTemplate.h"
#include "document/TrindelDoc.h"
#include "platform/MessageText.h"
#include "platform/RecentFileList.h"
#include "platform/SettingsStore.h"
#include "platform/UserPrompter.h"
#include "resources/CommandIds.h"
#include "view/TrindelView.h"

namespace {

constexpr int kOpenFilterString = 10029;
constexpr int kInitialWidth = 1024;
constexpr int kInitialHeight = 720;

CDocTemplate Template(const ResourceModule& resources)
{
    return CDocTemplate(resources.LoadString(ids::IDR_MAINFRAME));
}

}  // namespace

CMainFrame::CMainFrame(CTrindelDoc& document, SettingsStore& settings, CRecentFileList& recentFiles,
                       const ResourceModule& resources, UserPrompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_settings(settings),
      m_recentFiles(recentFiles),
      m_pPrompter(&prompter),
      m_router(resources),
      m_documentCommands(document),
      m_pView(new CTrindelView(settings, this))
{
    m_pView->SetDocument(&document);
    m_pView->SetHost(this);
    m_router.SetTarget(CommandLink::View, m_pView);
    m_router.SetTarget(CommandLink::Document, &m_documentCommands);
    m_router.SetTarget(CommandLink::Frame, this);
    setWindowIcon(QIcon(resources.IconPath(QStringLiteral("fabrino"))));
    setCentralWidget(m_pView);
    centralWidget()->setObjectName(QStringLiteral("centralArea"));
    setAcceptDrops(true);
    resize(kInitialWidth, kInitialHeight);
    CreateMenuBar();
    m_router.InstallAccelerators(this);
    UpdateRecentFileMenu();
    UpdateFrameTitle();
}

CMainFrame::~CMainFrame()
{
    // The document outlives the window: it must not call a window that is gone.
    if (&m_document.Host() == this)
        m_document.SetHost(nullptr);
}

// --- Menus --------------------------------------------------------------------

QMenu* CMainFrame::AddMenu(const QString& title, std::initializer_list<int> commands)
{
    QMenu* menu = menuBar()->addMenu(title);
    for (const int id : commands) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(m_router.Action(id));
    }
    m_router.WatchMenu(menu);
    return menu;
}

void CMainFrame::CreateMenuBar()
{
    using namespace ids;
    QMenu* file = AddMenu(tr("&File"), {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_FILE_PRINT,
                                        ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0});
    for (int i = 0; i < m_recentFiles.GetSize(); ++i)
        file->addAction(m_router.Action(ID_FILE_MRU_FILE1 + i));
    file->addSeparator();
    file->addAction(m_router.Action(ID_APP_EXIT));
    AddMenu(tr("&Home"), {ID_EDIT_SWITCH, ID_EDIT_EMPHASIZE, 0, ID_EDIT_LOCKSTITCH, ID_EDIT_STARTLOCK, ID_EDIT_REPEAT,
                          ID_EDIT_ENDLOCK, 0, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_INSERT_BETWEEN, ID_EDIT_INS_NO_SHIFT,
                          0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_TURN, ID_EDIT_VERTICAL, 0,
                          ID_EDIT_SPACING, ID_SET_DETAIL, 0, ID_WRITE_SEND_STX, ID_FILE_MANAGER});
    AddMenu(tr("&View"), {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_MYSIZE, ID_ZOOM_STORESIZE, 0, ID_CHECK_STNUM,
                          ID_CHECK_GRID, 0, ID_LAYOUT_BOTH, ID_LAYOUT_LEFT_BOTTOM, ID_LAYOUT_RIGHT_BOTTOM, 0,
                          ID_ILLUST_OPEN, ID_CHECK_FIXILLUST, ID_CHECK_SHOWHIDE, ID_CHECK_PALECOLOR, ID_ILLUST_ERASE});
    AddMenu(tr("&Simulation"), {ID_PREVW_PLAY, ID_PREVW_STOP, ID_PREVW_MIDSPEED, 0, ID_PREVW_ZOOMIN, ID_PREVW_ZOOMOUT,
                                ID_PREVW_THREAD, ID_PREVW_BACKGROUND});
    QMenu* help = AddMenu(tr("&Help"), {ID_APP_ABOUT});
    QAction* helpAction = m_router.Action(ID_HELP);
    helpAction->setText(tr("&Help"));
    help->insertAction(help->actions().front(), helpAction);
}

void CMainFrame::UpdateRecentFileMenu()
{
    const QStringList& paths = m_recentFiles.Paths();
    for (int i = 0; i < m_recentFiles.GetSize(); ++i) {
        QAction* action = m_router.Action(ids::ID_FILE_MRU_FILE1 + i);
        action->setVisible(i < paths.size());
        if (i < paths.size()) {
            QString name = QDir::toNativeSeparators(paths[i]);
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
            action->setStatusTip(QDir::toNativeSeparators(paths[i]));
        }
    }
}

// --- Title and activation ------------------------------------------------------

void CMainFrame::UpdateFrameTitle()
{
    const QString program = Template(Resources()).GetDocString(CDocTemplate::windowTitle);
    QString title = QString::fromStdString(m_document.GetTitle());
    // "[*]" is where Qt puts the modified marker; a title holding it literally keeps it.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title.isEmpty() ? program : QStringLiteral("%1[*] - %2").arg(title, program));
    setWindowModified(m_document.IsModified());
}

void CMainFrame::ActivateFrame()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

// --- ViewHost --------------------------------------------------------------------

int CMainFrame::ShowMessage(const MessageRequest& request)
{
    QWidget* owner = QApplication::activeModalWidget();
    return m_pPrompter->ShowMessage(owner ? owner : this, ComposeMessage(Resources(), request));
}

std::optional<std::string> CMainFrame::AskOpenPath(const std::string& initialFolder)
{
    FileDialogRequest request;
    request.start = QString::fromStdString(initialFolder);
    request.filter = QtFileFilter(Resources().LoadString(kOpenFilterString));
    const QString path = m_pPrompter->GetOpenFileName(this, request);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> CMainFrame::AskSavePath(const std::string& suggestedPath)
{
    const CDocTemplate docTemplate = Template(Resources());
    FileDialogRequest request;
    request.start = QString::fromStdString(suggestedPath);
    request.filter = docTemplate.SaveFilter();
    request.defaultSuffix = docTemplate.DefaultSuffix();
    QString path = m_pPrompter->GetSaveFileName(this, request);
    if (path.isEmpty())
        return std::nullopt;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + request.defaultSuffix;
    return path.toStdString();
}

void CMainFrame::AddToRecentFileList(const std::string& path)
{
    m_recentFiles.Add(QString::fromStdString(path));
    m_recentFiles.WriteList(m_settings);
    UpdateRecentFileMenu();
}

std::string CMainFrame::GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& defaultValue)
{
    return m_settings
        .GetProfileString(QString::fromStdString(section), QString::fromStdString(entry),
                          QString::fromStdString(defaultValue))
        .toStdString();
}

void CMainFrame::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    m_settings.WriteProfileString(QString::fromStdString(section), QString::fromStdString(entry),
                                  QString::fromStdString(value));
}

void CMainFrame::DocumentStateChanged()
{
    UpdateFrameTitle();
}

void CMainFrame::ResetViewState()
{
    m_pView->ResetViewState();
}

bool CMainFrame::IsInsertMode()
{
    return m_pView->m_bInsertMode;
}

void CMainFrame::SetLastLength(int length)
{
    m_pView->m_nLastLength = length;
}

void CMainFrame::InitialUpdateView()
{
    m_pView->OnInitialUpdate();
    m_pView->UpdateAllViews();
}

void CMainFrame::UpdateAllViews()
{
    m_pView->UpdateAllViews();
}

// --- Frame commands ------------------------------------------------------------------

// The enabling of the transfer and data-manager commands is decided here,
// because m_bDataManager is the frame's.
bool CMainFrame::HasCommand(int id) const
{
    switch (id) {
    case ids::ID_SET_DETAIL: return true;
    default: return false;
    }
}

void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case ids::ID_SET_DETAIL: CDetailCommand(Resources(), Prompter(), this).Execute(GetActiveDocument()); break;
    default: break;
    }
}

bool CMainFrame::OnUpdateCommand(int id, CommandState& state)
{
    const bool hasPoints = m_document.GetCount() > 0;
    switch (id) {
    case ids::ID_REMOTE_LINK_STX:
    case ids::ID_OFFLINE_WRITE_STX: state.enabled = hasPoints; return true;
    case ids::ID_WRITE_SEND_STX: state.enabled = hasPoints && m_bDataManager; return true;
    case ids::ID_FILE_MANAGER: state.enabled = m_bDataManager; return true;
    default: return false;
    }
}

// --- Closing and dropped files -----------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_document.SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

QStringList CMainFrame::DroppedPatterns(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && CTrindelDoc::IsStxPath(path.toStdString()))
            paths << path;
    }
    return paths;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedPatterns(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedPatterns(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    emit FilesDropped(paths);
}
