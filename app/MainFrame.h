#pragma once

#include <QMainWindow>
#include <QStringList>

#include "DocumentCommands.h"
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"
#include "view/ViewHost.h"

class CRecentFileList;
class CTrindelDoc;
class CTrindelView;
class QMenu;
class QMimeData;
class SettingsStore;
class UserPrompter;

// The program's main window. It hosts the document's and the view's window
// calls (ViewHost), routes every command through its CommandRouter (view ->
// document -> frame -> application) and is the frame's own link of that chain.
// Until the ribbon, the status bar and the panes are in, a plain menu bar made
// of the router's actions makes the window usable.
class CMainFrame : public QMainWindow, public ViewHost, public CommandTarget {
    Q_OBJECT
public:
    CMainFrame(CTrindelDoc& document, SettingsStore& settings, CRecentFileList& recentFiles,
               const ResourceModule& resources, UserPrompter& prompter, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CommandRouter& Router() { return m_router; }
    const ResourceModule& Resources() const { return m_router.Resources(); }
    UserPrompter& Prompter() const { return *m_pPrompter; }
    void SetPrompter(UserPrompter& prompter) { m_pPrompter = &prompter; }
    CTrindelDoc* GetActiveDocument() const { return &m_document; }
    // The editor view, the central widget and the first link of the command chain.
    CTrindelView* GetActiveView() const { return m_pView; }

    // "FabDoc - Fabrino": the document's title (marked while modified), then the program's.
    void UpdateFrameTitle();
    // The recent files of the File menu, after the list changed.
    void UpdateRecentFileMenu();
    // Restore, raise and activate the window and its open modal dialog (a later start asked).
    void ActivateFrame();

    // --- ViewHost ---
    int ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> AskOpenPath(const std::string& initialFolder) override;
    std::optional<std::string> AskSavePath(const std::string& suggestedPath) override;
    void AddToRecentFileList(const std::string& path) override;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) override;
    void WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override;
    void DocumentStateChanged() override;
    void ResetViewState() override;
    bool IsInsertMode() override;
    void SetLastLength(int length) override;
    void InitialUpdateView() override;
    void UpdateAllViews() override;

    // --- CommandTarget: the frame's own commands ---
    bool HasCommand(int id) const override;
    void OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState& state) override;

    // m_bDataManager: the data-manager library was loaded (set once by the application).
    bool m_bDataManager = false;

signals:
    // .stx files dropped on the window, to be opened like File Open.
    void FilesDropped(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenuBar();
    QMenu* AddMenu(const QString& title, std::initializer_list<int> commands);
    static QStringList DroppedPatterns(const QMimeData* data);

    CTrindelDoc& m_document;
    SettingsStore& m_settings;
    CRecentFileList& m_recentFiles;
    UserPrompter* m_pPrompter;
    CommandRouter m_router;
    CDocumentCommands m_documentCommands;
    CTrindelView* m_pView;   // owned as the central widget
};
