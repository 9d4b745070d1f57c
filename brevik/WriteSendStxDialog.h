#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include "Brevik.h"
#include "BrevikEnvironment.h"
#include "DesignSummary.h"

class CDriveChooser;
class QLabel;
class QLineEdit;
class QPushButton;

// What the editor hands over with a design to write.
struct WriteSendRequest {
    QByteArray stx;
    QString fileName;
    QString lastFolder;      // the caller's folder buffer
    int lastSelection = BREVIK_SELECTION_NONE;   // the caller's selection
    int mode = BREVIK_MODE_WRITE_DESIGN;
};

// "Write a Design" and "Transfer STX": choose a drive (or another folder),
// perhaps change the file name, and write. The dialog is accepted once the
// design is written; a refusal or a failed write is explained and the dialog
// stays open for another choice.
class CWriteSendStxDialog : public QDialog {
    Q_OBJECT
public:
    CWriteSendStxDialog(const BrevikEnvironment& environment, const WriteSendRequest& request,
                        QWidget* parent = nullptr);

    // After the design was written: where, and how that place was chosen, for
    // the caller's buffers.
    QString WrittenFolder() const { return m_strWrittenFolder; }
    int WrittenSelection() const { return m_nWrittenSelection; }

    CDriveChooser* Drives() const { return m_pDrives; }
    QLineEdit* FileNameEdit() const { return m_pFileName; }
    QPushButton* WriteButton() const { return m_pWrite; }

private:
    void ChooseLastPlace(const WriteSendRequest& request);
    void UpdateWriteButton();
    void OnWrite();

    const BrevikEnvironment& m_environment;
    QByteArray m_stx;
    DesignSummary m_design;
    CDriveChooser* m_pDrives;
    QLineEdit* m_pFileName;
    QLabel* m_pPoints;
    QPushButton* m_pWrite;
    QString m_strWrittenFolder;
    int m_nWrittenSelection = BREVIK_SELECTION_NONE;
};
