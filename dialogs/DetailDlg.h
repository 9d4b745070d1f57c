#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <map>

#include "platform/ResourceModule.h"
#include "platform/dialog/DialogLayout.h"

class QComboBox;
class QLineEdit;
class QSlider;
class UpDownControl;
class UserPrompter;

// "Extra Settings": the pattern's comment, auto width, minimum, maximum and
// auto length, thread tension, maximum speed, stitch type, needle position and
// presser foot. The caller sets the members, runs DoModal and reads the members
// after OK. While the dialog is open the controls change working copies of the
// sizes; only a successful OK copies them back, so Cancel leaves the members
// as they came in.
class CDetailDlg : public QDialog {
public:
    CDetailDlg(const ResourceModule& resources, UserPrompter& prompter, QWidget* parent = nullptr);
    ~CDetailDlg() override;

    // IDOK or IDCANCEL; -1 when the dialog layout could not be built.
    int DoModal();
    // Fills the controls from the members; false without a usable layout.
    // DoModal calls it before the dialog shows.
    bool OnInitDialog();

    QWidget* GetDlgItem(int id) const { return m_layout.Control(id); }

    // Exchanged with the caller. Sizes in 0.1 mm, the tension in 0.1 units
    // (0..100), the rest radio indexes in tab order.
    QString m_strComment;
    int m_nMaxWidth = 0;
    int m_nMinWidth = 0;
    int m_nAutoWidth = 0;
    int m_nMaxLength = 0;
    int m_nMinLength = 0;
    int m_nAutoLength = 0;
    int m_nThreadTension = 0;
    int m_nNeedlePosition = 0;
    int m_nPresserFoot = 0;
    int m_nStitchType = 0;
    int m_nMaxSpeed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A trackbar, its value edit box and its up-down over the working copy of
    // one member, which only a successful OK copies back.
    struct SizeRow {
        int trackbarId;
        int editId;
        int upDownId;
        int range;
        int* member;
        int working = 0;
        QSlider* trackbar = nullptr;
        UpDownControl* upDown = nullptr;
    };
    enum { kAutoWidth, kMinLength, kMaxLength, kAutoLength };

    bool FindControls(QString& error);
    void ConnectControls();
    void UpdateData(bool saveAndValidate);
    void InitRow(SizeRow& row);
    void ShowRowValue(SizeRow& row);
    SizeRow* RowOf(int id);
    void OnHScroll(int id, ScrollCode code, int pos);
    void MoveRow(SizeRow& row, bool fromUpDown, int pos);
    bool ConfirmAuto(SizeRow& row, int minimum, int maximum, int textId, int questionId, int captionId);
    void OnOK();
    void OnClearComment();
    void OnDefaultTension();

    ResourceModule m_resources;
    UserPrompter& m_prompter;
    DialogLayout m_layout;
    bool m_bLayoutOk = false;

    QLineEdit* m_pCommentEdit = nullptr;
    QComboBox* m_pTensionList = nullptr;
    QString m_strCommentEdit;
    std::map<int, QString> m_valueTexts;   // value edit box id -> its text

    // The widths the auto width must lie between are the pattern's and no
    // control changes them; the rows are the four values the controls move.
    std::array<SizeRow, 4> m_rows;
};
