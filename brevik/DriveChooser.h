#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "BrevikEnvironment.h"

class QLabel;
class QListWidget;
class QPushButton;

// The list of places a design can go, shared by both dialogs: the removable
// drives connected now, each with its name, folder and free space, and the
// folder last chosen with "Another folder…". The list follows drives that
// come and go while it is open; a removed drive's choice is dropped.
class CDriveChooser : public QWidget {
    Q_OBJECT
public:
    // The drives are looked at at once and then every two seconds.
    CDriveChooser(const BrevikEnvironment& environment, QWidget* parent = nullptr);

    void Refresh();
    // Chooses the drive mounted at rootPath; false when none is.
    bool ChooseDrive(const QString& rootPath);
    // Adds folder as the other folder and chooses it; false when it is not a folder.
    bool ChooseFolder(const QString& folder);
    void ChooseFirstDrive();

    // The chosen place; nothing while none is chosen.
    std::optional<DriveVolume> Current() const;
    // The chosen place came from "Another folder…".
    bool IsFolderChosen() const;

    QListWidget* List() const { return m_pList; }
    QPushButton* AnotherFolderButton() const { return m_pAnotherFolder; }

signals:
    void CurrentChanged();

private:
    void OnAnotherFolder();
    void Fill();
    void AddItem(const DriveVolume& volume, bool isFolder);
    QString Details(const DriveVolume& volume) const;

    const BrevikEnvironment& m_environment;
    QList<DriveVolume> m_drives;
    std::optional<DriveVolume> m_folder;
    QLabel* m_pNoDrive;
    QListWidget* m_pList;
    QPushButton* m_pAnotherFolder;
    QTimer m_poll;
};
