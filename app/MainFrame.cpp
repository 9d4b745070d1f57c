#include "MainFrame.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>

#include "DetailCommand.h"
#include "DocTemplate.h"
#include "MainStatusBar.h"
#include "PaneLayout.h"
#include "QuickAccessPrune.h"
#include "SimulationCommands.h"
#include "SpacingCombo.h"
#include "WindowLayout.h"
#include "dialogs/ColoringDialog.h"
#include "document/TrindelDoc.h"
#include "panes/StitchListView.h"
#include "panes/StitchPreView.h"
#include "platform/DeferredSvgIconEngine.h"
#include "platform/MessageText.h"
#include "platform/RecentFileList.h"
#include "platform/SettingsNames.h"
#include "platform/SettingsStore.h"
#include "platform/UserPrompter.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonComboBox.h"
#include "platform/ribbon/RibbonSlider.h"
#include "resources/CommandIds.h"
#include "view/TrindelView.h"

namespace {

constexpr int kOpenFilterString = 10029;
constexpr int kPictureFilterString = 10010;
constexpr int kInitialWidth = 1024;
constexpr int kInitialHeight = 720;
constexpr int kViewAccessibleName = 11170;

CDocTemplate Template(const ResourceModule& resources)
{
    return CDocTemplate(resources.LoadString(ids::IDR_MAINFRAME));
}

// A file dialog given a folder that is gone (a removed stick, a renamed
// folder) opens in whatever folder the program was started from. It starts
// instead in the nearest folder above that still exists; when only the root
// is left, in the home folder.
QString ExistingFolder(const QString& folder)
{
    if (folder.isEmpty())
        return QDir::homePath();
    if (QFileInfo(folder).isDir())
        return folder;
    QString path = QFileInfo(folder).absoluteFilePath();
    for (;;) {
        const QString parent = QFileInfo(path).path();
        if (parent == path || QDir(parent).isRoot())
            return QDir::homePath();
        if (QFileInfo(parent).isDir())
            return parent;
        path = parent;
    }
}

// A new pattern has only a name; its Save As starts in the pattern folder when
// that exists, else in the documents folder. A saved pattern's starts at its
// file, or with its name in the nearest folder left when its own is gone.
QString SaveStart(const QString& suggestion, const QString& patternFolder)
{
    const QFileInfo proposed(suggestion);
    if (!proposed.isRelative())
        return QDir(ExistingFolder(proposed.path())).filePath(proposed.fileName());
    const QString folder = QFileInfo(patternFolder).isDir()
                               ? patternFolder
                               : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(ExistingFolder(folder)).filePath(suggestion);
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
      m_dataManagerCommands(document, this),
      m_printing(resources, prompter, this),
      m_remoteLinkCommand(document, *this),
      m_pView(new CTrindelView(settings, this))
{
    m_printing.SetDocument(&document);
    m_pView->SetDocument(&document);
    m_pView->SetHost(this);
    m_router.AddTarget(CommandLink::View, m_pView);
    m_router.AddTarget(CommandLink::View, &m_printing);
    m_router.AddTarget(CommandLink::Document, &m_documentCommands);
    m_router.AddTarget(CommandLink::Frame, this);
    m_router.AddTarget(CommandLink::Frame, &m_dataManagerCommands);
    m_router.AddTarget(CommandLink::Frame, &m_remoteLinkCommand);
    setWindowIcon(DeferredSvgIconEngine::Icon(resources.IconPath(QStringLiteral("fabrino"))));
    setCentralWidget(m_pView);
    centralWidget()->setObjectName(QStringLiteral("centralArea"));
    setAcceptDrops(true);
    resize(kInitialWidth, kInitialHeight);
    m_router.InstallAccelerators(this);
    m_bCreated = CreateRibbon();
    m_pStatusBar = new CMainStatusBar(resources, this);
    setStatusBar(m_pStatusBar);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    m_bCreated = m_bCreated && CreateDockingWindows();
    if (m_bCreated)
        ChainKeyboardFocus();
    CreateDetailCommand();
    UpdateRecentFileMenu();
    UpdateFrameTitle();
}

CMainFrame::~CMainFrame()
{
    // The document outlives the window: it must not call a window that is gone.
    if (&m_document.Host() == this)
        m_document.SetHost(nullptr);
}

// --- Ribbon, status bar, panes --------------------------------------------------

bool CMainFrame::CreateRibbon()
{
    QString error;
    m_pRibbon = CRibbonBar::Load(Resources(), ids::IDR_RIBBON, [this](int id) { return m_router.Action(id); }, this,
                                 &error);
    if (!m_pRibbon) {
        qWarning("ribbon: %s", qPrintable(error));
        return false;
    }
    m_pRibbon->SetQuickAccessRule(MayAddToQuickAccess);
    setMenuWidget(m_pRibbon);
    connect(m_pRibbon, &CRibbonBar::UpdateRequested, &m_router, &CommandRouter::UpdateCommands);
    return true;
}

bool CMainFrame::CreateDockingWindows()
{
    m_pPreview = new CStitchPreView(Resources(), m_settings, this);
    m_pPreview->SetDocumentSource([this] { return GetActiveDocument(); });
    const auto speedSlider = [this](bool visibleOnly) -> QAbstractSlider* {
        if (!m_pRibbon)
            return nullptr;
        if (visibleOnly)
            return m_pRibbon->VisibleSlider(ids::ID_PREVW_SLIDER);
        return m_pRibbon->RibbonSlider(ids::ID_PREVW_SLIDER);
    };
    m_pSimulation = std::make_unique<CSimulationCommands>(
        *m_pPreview,
        CSimulationCommands::SpeedSliders{[speedSlider] { return speedSlider(false); },
                                          [speedSlider] { return speedSlider(true); }},
        [this](const QColor& initial) { return CColoringDialog(initial, this).Choose(Prompter()); });
    m_router.AddTarget(CommandLink::Frame, m_pSimulation.get());
    m_pStitchList = new CStitchListView(Resources(), this);
    connect(m_pStitchList->List()->selectionModel(), &QItemSelectionModel::selectionChanged, &m_router,
            &CommandRouter::RequestUpdate);
    ApplyLayout(ids::ID_LAYOUT_BOTH);
    return true;
}

// Tab goes from the view to the point list and on to the preview; each has a
// name that screen readers say.
void CMainFrame::ChainKeyboardFocus()
{
    m_pView->setAccessibleName(Resources().LoadString(kViewAccessibleName));
    setTabOrder(m_pView, m_pStitchList->List());
    setTabOrder(m_pStitchList->List(), m_pPreview);
}

// Points that take a new tension are listed whole again, out of insert mode.
// The preview draws with the pattern's settings (widths, lengths, needle
// position, stitch type): it must redraw after OK, not at whatever paints it next.
void CMainFrame::CreateDetailCommand()
{
    m_pDetailCommand = std::make_unique<CDetailCommand>(Resources(), Prompter(), this);
    m_pDetailCommand->SetDocumentSource([this] { return GetActiveDocument(); });
    m_pDetailCommand->SetEndInsertMode([this] { m_pView->EndInsertMode(); });
    m_pDetailCommand->SetAfterApply([this] { UpdateAllViews(); });
    m_router.AddTarget(CommandLink::Frame, m_pDetailCommand.get());
}

void CMainFrame::ApplyLayout(int layoutCommand)
{
    if (const auto layout = PaneLayoutFor(layoutCommand))
        ApplyPaneLayout(*this, *m_pStitchList, *m_pPreview, *layout);
}

// Each part that is missing or damaged keeps its first-run form; a pane
// layout that could not be taken is laid out afresh.
void CMainFrame::LoadWindowLayout()
{
    window_layout::RestoreGeometry(m_settings, *this);
    if (!window_layout::RestorePanes(m_settings, *this))
        ApplyLayout(ids::ID_LAYOUT_BOTH);
    if (const auto quickAccess = window_layout::StoredQuickAccess(m_settings); quickAccess && m_pRibbon)
        m_pRibbon->SetQuickAccessCommands(*quickAccess);
    m_bLayoutLoaded = true;
}

void CMainFrame::SaveWindowLayout()
{
    if (m_bLayoutLoaded)
        window_layout::Save(m_settings, *this, m_pRibbon ? m_pRibbon->QuickAccessCommands() : QList<int>());
}

void CMainFrame::PruneQuickAccessToolbar()
{
    if (m_pRibbon)
        m_pRibbon->SetQuickAccessCommands(PruneQuickAccessCommands(m_pRibbon->QuickAccessCommands()));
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
    m_router.RequestUpdate();   // the application handles only the files listed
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

// --- ViewHost: panes, status bar, spacing combo -------------------------------------

void CMainFrame::ClearRows()
{
    m_pStitchList->ClearRows();
}

int CMainFrame::AddPointRow(int x, int y, const CStitch* point, int attribute)
{
    return m_pStitchList->AddPointRow(x, y, point, attribute);
}

void CMainFrame::SetRowAttribute(int row, int attribute)
{
    m_pStitchList->SetRowAttribute(row, attribute);
}

int CMainFrame::GetSelectedCount()
{
    return m_pStitchList->GetSelectedCount();
}

void CMainFrame::GetFirstSelectedPosition()
{
    m_pStitchList->GetFirstSelectedPosition();
}

int CMainFrame::GetNextSelectedRow()
{
    return m_pStitchList->GetNextSelectedRow();
}

bool CMainFrame::GetSelectedRange(int& first, int& last)
{
    return m_pStitchList->GetSelectedRange(first, last);
}

void CMainFrame::UpdatePointRow(int row, int x, int y)
{
    m_pStitchList->UpdatePointRow(row, x, y);
}

void CMainFrame::ResetAnimation()
{
    m_pPreview->ResetAnimation();
}

void CMainFrame::ShowPointStatus(int number, int x, int y)
{
    m_pStatusBar->ShowPointStatus(number, x, y);
}

void CMainFrame::ClearPointStatus()
{
    m_pStatusBar->ClearPointStatus();
}

CRibbonComboBox* CMainFrame::SpacingCombo() const
{
    return m_pRibbon ? m_pRibbon->FindComboBox(ids::ID_COMBO_SPACING) : nullptr;
}

void CMainFrame::FillSpacingCombo()
{
    if (CRibbonComboBox* combo = SpacingCombo())
        spacing_combo::Fill(*combo);
}

void CMainFrame::SelectSpacing(int spacing)
{
    if (CRibbonComboBox* combo = SpacingCombo())
        spacing_combo::Select(*combo, spacing);
}

// --- ViewHost: the user ------------------------------------------------------------

// The prompter opens the box over the window in front: a modal dialog, if one is open.
int CMainFrame::ShowMessage(const MessageRequest& request)
{
    return m_pPrompter->ShowMessage(this, ComposeMessage(Resources(), request));
}

std::optional<std::string> CMainFrame::AskOpenPath(const std::string& initialFolder)
{
    FileDialogRequest request;
    request.start = ExistingFolder(QString::fromStdString(initialFolder));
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
    request.start = SaveStart(QString::fromStdString(suggestedPath),
                              m_settings.GetProfileString(settings::kSectionDesignPath, settings::kStxDesign, QString()));
    request.filter = docTemplate.SaveFilter();
    request.defaultSuffix = docTemplate.DefaultSuffix();
    QString path = m_pPrompter->GetSaveFileName(this, request);
    if (path.isEmpty())
        return std::nullopt;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + request.defaultSuffix;
    return path.toStdString();
}

// The backdrop's picture dialog starts where the last picture came from,
// else in the user's pictures folder.
std::optional<std::string> CMainFrame::AskPicturePath()
{
    FileDialogRequest request;
    request.start = ExistingFolder(m_strPictureFolder.isEmpty()
                                       ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                       : m_strPictureFolder);
    request.filter = QtFileFilter(Resources().LoadString(kPictureFilterString));
    const QString path = m_pPrompter->GetOpenFileName(this, request);
    if (path.isEmpty())
        return std::nullopt;
    m_strPictureFolder = QFileInfo(path).absolutePath();
    return path.toStdString();
}

// A name that is not UTF-8 (an old stick's) would come back from the list as
// another name: it stays out.
void CMainFrame::AddToRecentFileList(const std::string& path)
{
    const QString text = QString::fromStdString(path);
    if (text.toStdString() != path)
        return;
    m_recentFiles.Add(text);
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
    m_router.RequestUpdate();
    emit DocumentStateUpdated();
}

void CMainFrame::ResetViewState(ViewReset reason)
{
    m_pView->ResetViewState(reason);
}

bool CMainFrame::IsInsertMode()
{
    return m_pView->IsInsertMode();
}

void CMainFrame::SetLastLength(int length)
{
    m_pView->SetLastLength(length);
}

void CMainFrame::InitialUpdateView()
{
    m_pView->OnInitialUpdate();
    m_pView->UpdateAllViews();
}

// The sewing preview shows the pattern too: it redraws with the view, from a
// clean background when the points changed (m_bPreviewDirty).
void CMainFrame::UpdateAllViews()
{
    m_pView->UpdateAllViews();
    RepaintPreview();
    m_printing.OnPatternChanged();
    m_router.RequestUpdate();
}

// The pane's drawing surface, not the dock around it: an update of the dock
// leaves its opaque client as it was.
void CMainFrame::RepaintPreview()
{
    if (m_pPreview && m_pPreview->widget())
        m_pPreview->widget()->update();
}

// --- Frame commands ------------------------------------------------------------------

void CMainFrame::SetDataManager(CDataManagerLibrary* library)
{
    m_dataManagerCommands.SetLibrary(library);
    m_bDataManager = library != nullptr;
    m_router.RequestUpdate();
}

bool CMainFrame::HasCommand(int id) const
{
    if (IsPrintPreviewCommand(id))
        return true;
    switch (id) {
    case ids::ID_LAYOUT_BOTH:
    case ids::ID_LAYOUT_LEFT_BOTTOM:
    case ids::ID_LAYOUT_RIGHT_BOTTOM:
    case ids::ID_COMBO_SPACING: return true;
    default: return false;
    }
}

void CMainFrame::OnCommand(int id)
{
    if (IsPrintPreviewCommand(id)) {
        OnPrintPreviewCommand(id);
        return;
    }
    switch (id) {
    case ids::ID_COMBO_SPACING: OnComboSpacing(); break;
    default: ApplyLayout(id); break;
    }
}

// The view's space line and the preview follow the new spacing at the repaint.
void CMainFrame::OnComboSpacing()
{
    CRibbonComboBox* combo = SpacingCombo();
    CTrindelDoc* document = GetActiveDocument();
    if (!combo || !document)
        return;
    document->SetSpacing(spacing_combo::SpacingOfItem(combo->currentIndex()));
    UpdateAllViews();
}

// While the print preview is open, Print and Quick Print print from it and
// Print Preview closes it; otherwise they are the view's printing.
bool CMainFrame::IsPrintPreviewCommand(int id) const
{
    const bool previewCommand =
        id == ids::ID_FILE_PRINT || id == ids::ID_FILE_PRINT_DIRECT || id == ids::ID_FILE_PRINT_PREVIEW;
    return previewCommand && m_printing.IsPreviewOpen();
}

void CMainFrame::OnPrintPreviewCommand(int id)
{
    if (id == ids::ID_FILE_PRINT_PREVIEW)
        m_printing.ClosePreview();
    else
        m_printing.PrintFromPreview();
}

// The enabling of the transfer and data-manager commands is decided here,
// because m_bDataManager is the frame's.
bool CMainFrame::OnUpdateCommand(int id, CommandState& state)
{
    const bool hasPoints = m_document.GetCount() > 0;
    switch (id) {
    case ids::ID_REMOTE_LINK_STX:
    case ids::ID_OFFLINE_WRITE_STX: state.enabled = hasPoints; return true;
    case ids::ID_WRITE_SEND_STX: state.enabled = hasPoints && m_bDataManager; return true;
    case ids::ID_FILE_MANAGER: state.enabled = m_bDataManager; return true;
    case ids::ID_FILE_PRINT_PREVIEW:
        state.enabled = true;
        state.checked = m_printing.IsPreviewOpen();
        return true;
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
    SaveWindowLayout();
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
