#pragma once

#include <QDialog>
#include <QStringList>

#include "BrevikEnvironment.h"

class CDesignListModel;
class CDriveChooser;
class QAction;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;

// The file manager for the designs on a drive: the drives (and another
// folder) on the left, the drive's .stx files on the right with their
// drawings, and the commands Copy to Drive, Copy to Computer, Rename and
// Delete, on buttons, in the list's context menu and on the keys a file list
// has (Delete, F2).
class CManageStxDialog : public QDialog {
    Q_OBJECT
public:
    CManageStxDialog(const BrevikEnvironment& environment, QWidget* parent = nullptr);

    CDriveChooser* Drives() const { return m_pDrives; }
    QTreeView* Designs() const { return m_pDesigns; }
    CDesignListModel* Model() const { return m_pModel; }

    void CopyToDrive();
    void CopyToComputer();
    void RenameCurrent();
    void DeleteSelected();

private:
    void BuildCommands();
    void OnDestinationChanged();
    void UpdateCommands();
    QStringList SelectedFileNames() const;
    bool Rename(const QString& fileName, const QString& typed);
    void Tell(const QString& text);

    const BrevikEnvironment& m_environment;
    CDriveChooser* m_pDrives;
    CDesignListModel* m_pModel;
    QSortFilterProxyModel* m_pSorted;
    QTreeView* m_pDesigns;
    QLabel* m_pCount;
    // Each command is a button and an action of the list (context menu, key).
    struct Command {
        QPushButton* button = nullptr;
        QAction* action = nullptr;
        void SetEnabled(bool enabled) const;
    };
    Command m_copyToDrive;
    Command m_copyToComputer;
    Command m_rename;
    Command m_delete;
};
