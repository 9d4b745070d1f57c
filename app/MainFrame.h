#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "DataManagerCommands.h"
#include "DocumentCommands.h"
#include "RemoteLinkCommand.h"
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"
#include "view/PrintCommands.h"
#include "view/ViewHost.h"

class CDataManagerLibrary;
class CDetailCommand;
class CMainStatusBar;
class CRecentFileList;
class CRibbonBar;
class CRibbonComboBox;
class CSimulationCommands;
class CStitchListView;
class CStitchPreView;
class CTrindelDoc;
class CTrindelView;
class QMimeData;
class SettingsStore;
class UserPrompter;

// The program's main window: the ribbon (built from ribbon resource 307 over
// the router's actions), the status bar and the two docking panes, the stitch
// point list and the sewing preview. It hosts the document's and the view's
// window calls (ViewHost) and passes them on to the panes and the status bar,
// routes every command through its CommandRouter (view -> document -> frame
// -> application) and is one target of the frame's link of that chain, beside
// the Simulation tab's commands, Extra Settings and the data-manager commands.
class CMainFrame : public QMainWindow, public ViewHost, public CommandTarget {
    Q_OBJECT
public:
    CMainFrame(CTrindelDoc& document, SettingsStore& settings, CRecentFileList& recentFiles,
               const ResourceModule& resources, UserPrompter& prompter, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CommandRouter& Router() { return m_router; }
    const ResourceModule& Resources() const { return m_router.Resources(); }
    UserPrompter& Prompter() const { return *m_pPrompter; }
    CTrindelDoc* GetActiveDocument() const { return &m_document; }
    // The editor view, the central widget and the first link of the command chain.
    CTrindelView* GetActiveView() const { return m_pView; }

    // False when the ribbon, the status bar or a pane could not be made; the
    // program does not start then.
    bool IsCreated() const { return m_bCreated; }
    CRibbonBar* RibbonBar() const { return m_pRibbon; }
    CMainStatusBar* MainStatusBar() const { return m_pStatusBar; }
    CStitchListView* StitchList() const { return m_pStitchList; }
    CStitchPreView* Preview() const { return m_pPreview; }
    // The Simulation tab's commands, with the colours and the speed the frame keeps for them.
    CSimulationCommands* Simulation() const { return m_pSimulation.get(); }
    // The view's printing: the print commands, the printer and the print preview.
    CPrintCommands& Printing() { return m_printing; }

    // The quick access toolbar keeps only the commands the program offers
    // there (not the transfer commands the ribbon resource lists).
    void PruneQuickAccessToolbar();
    void ApplyLayout(int layoutCommand);
    // The window, its panes and its quick access toolbar as the user left
    // them at the last run, before the window first shows; from then on
    // closing the window stores them again.
    void LoadWindowLayout();
    // Stores them, once they were loaded: when the window closes, and when
    // the system ends the editor without closing it as the user would.
    void SaveWindowLayout();

    // "FabDoc - Fabrino": the document's title (marked while modified), then the program's.
    void UpdateFrameTitle();
    // The recent files of the File menu, after the list changed.
    void UpdateRecentFileMenu();
    // Restore, raise and activate the window and its open modal dialog (a later start asked).
    void ActivateFrame();

    // --- ViewHost: list pane, preview, status bar, spacing combo ---
    void ClearRows() override;
    int AddPointRow(int x, int y, const CStitch* point, int attribute) override;
    void SetRowAttribute(int row, int attribute) override;
    int GetSelectedCount() override;
    void GetFirstSelectedPosition() override;
    int GetNextSelectedRow() override;
    bool GetSelectedRange(int& first, int& last) override;
    void UpdatePointRow(int row, int x, int y) override;
    void ResetAnimation() override;
    void ShowPointStatus(int number, int x, int y) override;
    void ClearPointStatus() override;
    void FillSpacingCombo() override;
    void SelectSpacing(int spacing) override;

    // --- ViewHost: the user ---
    int ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskOpenPath(const std::string& initialFolder) override;
    std::optional<std::string> AskSavePath(const std::string& suggestedPath) override;
    std::optional<std::string> AskPicturePath() override;
    void AddToRecentFileList(const std::string& path) override;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) override;
    void WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override;
    void DocumentStateChanged() override;
    void ResetViewState(ViewReset reason) override;
    bool IsInsertMode() override;
    void SetLastLength(int length) override;
    void InitialUpdateView() override;
    void UpdateAllViews() override;

    // --- CommandTarget: the frame's own commands ---
    bool HasCommand(int id) const override;
    void OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState& state) override;

    // The data-manager library the application loaded at start-up, or nullptr
    // when it did not load; sets m_bDataManager.
    void SetDataManager(CDataManagerLibrary* library);
    // The data-manager commands, with the folder and choice kept for the library.
    CDataManagerCommands& DataManagerCommands() { return m_dataManagerCommands; }
    // Send STX, to the companion program.
    CRemoteLinkCommand& RemoteLinkCommand() { return m_remoteLinkCommand; }

    // m_bDataManager: the data-manager library was loaded (set once by the application).
    bool m_bDataManager = false;

signals:
    // .stx files dropped on the window, to be opened like File Open.
    void FilesDropped(const QStringList& paths);
    // The document's modified flag, title or file changed.
    void DocumentStateUpdated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool CreateRibbon();
    bool CreateDockingWindows();
    void ChainKeyboardFocus();
    void CreateDetailCommand();
    void RepaintPreview();
    // The ribbon's spacing combo; nullptr without a ribbon.
    CRibbonComboBox* SpacingCombo() const;
    void OnComboSpacing();
    bool IsPrintPreviewCommand(int id) const;
    void OnPrintPreviewCommand(int id);
    static QStringList DroppedPatterns(const QMimeData* data);

    CTrindelDoc& m_document;
    SettingsStore& m_settings;
    CRecentFileList& m_recentFiles;
    UserPrompter* m_pPrompter;
    CommandRouter m_router;
    CDocumentCommands m_documentCommands;
    CDataManagerCommands m_dataManagerCommands;
    CPrintCommands m_printing;
    CRemoteLinkCommand m_remoteLinkCommand;
    CTrindelView* m_pView;   // owned as the central widget
    CRibbonBar* m_pRibbon = nullptr;
    CMainStatusBar* m_pStatusBar = nullptr;
    CStitchListView* m_pStitchList = nullptr;
    CStitchPreView* m_pPreview = nullptr;
    std::unique_ptr<CSimulationCommands> m_pSimulation;
    std::unique_ptr<CDetailCommand> m_pDetailCommand;
    bool m_bCreated = false;
    QString m_strPictureFolder;   // of the last backdrop picture chosen
    bool m_bLayoutLoaded = false;
};
