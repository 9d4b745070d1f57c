#pragma once

#include <QDialog>

class ResourceModule;

// Dialog 100, "Version Information": the program's icon, the version line, a
// second line and OK, laid out from the dialog resource of the active module.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const ResourceModule& resources, QWidget* parent = nullptr);
};
