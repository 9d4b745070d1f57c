#include "DetailDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

#include "platform/UserPrompter.h"
#include "platform/dialog/UpDownControl.h"
#include "resources/CommandIds.h"

namespace {

// Control ids of dialog layout 326.
constexpr int IDC_COMMENT = 1000;
constexpr int IDC_CLEAR_COMMENT = 1023;
constexpr int IDC_AUTO_WIDTH_SLIDER = 1003;
constexpr int IDC_MIN_LENGTH_SLIDER = 1004;
constexpr int IDC_MAX_LENGTH_SLIDER = 1005;
constexpr int IDC_AUTO_LENGTH_SLIDER = 1006;
constexpr int IDC_MAX_WIDTH_VALUE = 1008;
constexpr int IDC_MIN_WIDTH_VALUE = 1010;
constexpr int IDC_AUTO_WIDTH_VALUE = 1012;
constexpr int IDC_MAX_LENGTH_VALUE = 1014;
constexpr int IDC_MIN_LENGTH_VALUE = 1015;
constexpr int IDC_AUTO_LENGTH_VALUE = 1016;
constexpr int IDC_AUTO_WIDTH_SPIN = 1013;
constexpr int IDC_MAX_LENGTH_SPIN = 1017;
constexpr int IDC_MIN_LENGTH_SPIN = 1018;
constexpr int IDC_AUTO_LENGTH_SPIN = 1019;
constexpr int IDC_TENSION = 1029;
constexpr int IDC_DEFAULT_TENSION = 1037;
constexpr int IDC_SPEED_500 = 1033;        // first of the maximum-speed group
constexpr int IDC_STITCH_LOOP = 1030;      // first of the stitch-type group
constexpr int IDC_NEEDLE_LEFT = 1024;      // first of the needle-position group
constexpr int IDC_FOOT_A = 1027;           // first of the presser-foot group
constexpr int kRadioIds[] = {1033, 1034, 1030, 1031, 1032, 1024, 1025, 1026, 1027, 1028};

constexpr int IDS_CONFIRM_AUTO_LENGTH = 11001;
constexpr int IDS_CONFIRM_AUTO_WIDTH = 11002;
constexpr int IDS_AUTO_WIDTH_OUT_OF_RANGE = 11101;
constexpr int IDS_SET_AUTO_WIDTH_TO_MAX = 11102;
constexpr int IDS_AUTO_LENGTH_OUT_OF_RANGE = 11103;
constexpr int IDS_SET_AUTO_LENGTH_TO_MAX = 11104;

constexpr int kWidthRange = 88;    // 0.0 .. 8.8 mm
constexpr int kLengthRange = 50;   // 0.0 .. 5.0 mm
constexpr int kPageSize = 5;
// The maximum width is not the pattern's: the machine's 8.8 mm is shown whatever it holds.
constexpr double kShownMaxWidth = 8.8;
constexpr int kTensionItems = 51;   // tensions 0, 2, ... 100
constexpr int kDefaultTensionItem = 13;   // 2.6

const std::vector<UpDownControl::Accel> kArrowAcceleration = {{0, 1}, {2, 2}, {3, 5}, {4, 10}};

QString Tenths(int value)
{
    return QString::asprintf("%3.1f", value / 10.0);
}

// The list sorts its texts; the leading spaces make them compare like the numbers.
QString TensionText(int tension)
{
    return QString::asprintf("               %4.1f", tension / 10.0);
}

}  // namespace

CDetailDlg::CDetailDlg(const ResourceModule& resources, UserPrompter& prompter, QWidget* parent)
    : QDialog(parent),
      m_resources(resources),
      m_prompter(prompter),
      m_rows{{
          {IDC_AUTO_WIDTH_SLIDER, IDC_AUTO_WIDTH_VALUE, IDC_AUTO_WIDTH_SPIN, kWidthRange, &m_nAutoWidth},
          {IDC_MIN_LENGTH_SLIDER, IDC_MIN_LENGTH_VALUE, IDC_MIN_LENGTH_SPIN, kLengthRange, &m_nMinLength},
          {IDC_MAX_LENGTH_SLIDER, IDC_MAX_LENGTH_VALUE, IDC_MAX_LENGTH_SPIN, kLengthRange, &m_nMaxLength},
          {IDC_AUTO_LENGTH_SLIDER, IDC_AUTO_LENGTH_VALUE, IDC_AUTO_LENGTH_SPIN, kLengthRange, &m_nAutoLength},
      }}
{
    QString error;
    m_bLayoutOk = m_layout.Load(*this, m_resources, ids::IDD_DETAIL, &error) && FindControls(error);
    if (!m_bLayoutOk) {
        qWarning("Extra Settings: %s", qPrintable(error));
        return;
    }
    ConnectControls();
}

// Hidden while the members still exist: the focus leaving a control on the
// way out still reaches this dialog's handlers.
CDetailDlg::~CDetailDlg()
{
    hide();
}

// Leaving the comment box takes the controls' values into the members.
bool CDetailDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pCommentEdit && event->type() == QEvent::FocusOut)
        UpdateData(true);
    return QDialog::eventFilter(watched, event);
}

// A language library's layout must carry every control this dialog drives.
bool CDetailDlg::FindControls(QString& error)
{
    auto missing = [&error](int id) {
        error = QStringLiteral("control %1 is missing or of another kind").arg(id);
        return false;
    };
    for (SizeRow& row : m_rows) {
        row.trackbar = m_layout.ControlAs<QSlider>(row.trackbarId);
        row.upDown = m_layout.ControlAs<UpDownControl>(row.upDownId);
        if (!row.trackbar)
            return missing(row.trackbarId);
        if (!row.upDown)
            return missing(row.upDownId);
    }
    for (const int id : {IDC_MAX_WIDTH_VALUE, IDC_MIN_WIDTH_VALUE, IDC_AUTO_WIDTH_VALUE, IDC_MAX_LENGTH_VALUE,
                         IDC_MIN_LENGTH_VALUE, IDC_AUTO_LENGTH_VALUE}) {
        if (!m_layout.ControlAs<QLineEdit>(id))
            return missing(id);
        m_valueTexts.emplace(id, QString());
    }
    for (const int id : {IDOK, IDCANCEL, IDC_CLEAR_COMMENT, IDC_DEFAULT_TENSION})
        if (!m_layout.ControlAs<QPushButton>(id))
            return missing(id);
    for (const int id : kRadioIds)
        if (!m_layout.ControlAs<QRadioButton>(id))
            return missing(id);
    for (const int id : {IDC_SPEED_500, IDC_STITCH_LOOP, IDC_NEEDLE_LEFT, IDC_FOOT_A}) {
        if (!m_layout.StartsRadioGroup(id)) {
            error = QStringLiteral("radio button %1 does not start a group").arg(id);
            return false;
        }
    }
    m_pCommentEdit = m_layout.ControlAs<QLineEdit>(IDC_COMMENT);
    if (!m_pCommentEdit)
        return missing(IDC_COMMENT);
    m_pTensionList = m_layout.ControlAs<QComboBox>(IDC_TENSION);
    if (!m_pTensionList)
        return missing(IDC_TENSION);
    return true;
}

void CDetailDlg::ConnectControls()
{
    m_pCommentEdit->setMaxLength(32);
    // Every edit is taken at once, so a refresh of the controls (a scroll
    // while the comment box still has the focus) never drops what was typed.
    connect(m_pCommentEdit, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
    m_pCommentEdit->installEventFilter(this);
    for (const int id : kRadioIds)
        connect(m_layout.ControlAs<QRadioButton>(id), &QRadioButton::clicked, this, [this] { UpdateData(true); });
    connect(m_layout.ControlAs<QPushButton>(IDOK), &QPushButton::clicked, this, &CDetailDlg::OnOK);
    connect(m_layout.ControlAs<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_layout.ControlAs<QPushButton>(IDC_CLEAR_COMMENT), &QPushButton::clicked, this,
            &CDetailDlg::OnClearComment);
    connect(m_layout.ControlAs<QPushButton>(IDC_DEFAULT_TENSION), &QPushButton::clicked, this,
            &CDetailDlg::OnDefaultTension);
    m_layout.ConnectScroll([this](int id, ScrollCode code, int pos) { OnHScroll(id, code, pos); });
}

int CDetailDlg::DoModal()
{
    if (!OnInitDialog())
        return -1;
    return m_prompter.ExecDialog(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CDetailDlg::OnInitDialog()
{
    if (!m_bLayoutOk)
        return false;
    m_strCommentEdit = m_strComment;
    m_valueTexts[IDC_MAX_WIDTH_VALUE] = QString::asprintf("%3.1f", kShownMaxWidth);
    m_valueTexts[IDC_MIN_WIDTH_VALUE] = Tenths(m_nMinWidth);

    for (SizeRow& row : m_rows)
        InitRow(row);

    m_pTensionList->clear();
    for (int tension = 0; tension <= 100; tension += 2)
        m_layout.AddString(IDC_TENSION, TensionText(tension));
    // A tension beyond the list (a hand-made file) selects the nearest item,
    // so OK never stores a tension that no item stands for.
    m_pTensionList->setCurrentIndex(std::clamp(m_nThreadTension / 2, 0, kTensionItems - 1));

    UpdateData(false);
    return true;
}

void CDetailDlg::InitRow(SizeRow& row)
{
    row.working = *row.member;
    row.upDown->SetRange(0, row.range);
    row.upDown->SetAccel(kArrowAcceleration);
    row.upDown->SetPos(*row.member);
    m_valueTexts[row.editId] = Tenths(*row.member);
    row.trackbar->setRange(0, row.range);
    row.trackbar->setValue(*row.member);
    row.trackbar->setPageStep(kPageSize);
}

void CDetailDlg::UpdateData(bool saveAndValidate)
{
    struct RadioMember {
        int firstId;
        int* member;
    };
    const RadioMember radios[] = {{IDC_SPEED_500, &m_nMaxSpeed},
                                  {IDC_STITCH_LOOP, &m_nStitchType},
                                  {IDC_NEEDLE_LEFT, &m_nNeedlePosition},
                                  {IDC_FOOT_A, &m_nPresserFoot}};
    if (saveAndValidate) {
        m_strCommentEdit = m_pCommentEdit->text();
        for (auto& [id, text] : m_valueTexts)
            text = m_layout.ControlAs<QLineEdit>(id)->text();
        for (const RadioMember& radio : radios)
            *radio.member = m_layout.RadioIndex(radio.firstId);
        return;
    }
    // Only changed texts are written, so a refresh leaves the cursor of the box being typed in alone.
    if (m_pCommentEdit->text() != m_strCommentEdit)
        m_pCommentEdit->setText(m_strCommentEdit);
    for (const auto& [id, text] : m_valueTexts) {
        auto* edit = m_layout.ControlAs<QLineEdit>(id);
        if (edit->text() != text)
            edit->setText(text);
    }
    for (const RadioMember& radio : radios)
        m_layout.SetRadioIndex(radio.firstId, *radio.member);
}

CDetailDlg::SizeRow* CDetailDlg::RowOf(int id)
{
    for (SizeRow& row : m_rows)
        if (row.trackbarId == id || row.upDownId == id)
            return &row;
    return nullptr;
}

// Trackbars and up-downs of a row move its working value together. At the
// end of a trackbar's scroll the thumb goes back to the working value, so a
// move that was refused springs back.
void CDetailDlg::OnHScroll(int id, ScrollCode code, int pos)
{
    if (SizeRow* row = RowOf(id)) {
        if (code != ScrollCode::EndScroll)
            MoveRow(*row, id == row->upDownId, pos);
        else if (id == row->trackbarId)
            row->trackbar->setValue(row->working);
    }
    UpdateData(false);
}

// The minimum length never goes above the maximum, nor the maximum below the
// minimum. A refused up-down is put at the other limit; a refused trackbar
// waits for the end of its scroll.
void CDetailDlg::MoveRow(SizeRow& row, bool fromUpDown, int pos)
{
    const bool isMin = &row == &m_rows[kMinLength];
    const bool isMax = &row == &m_rows[kMaxLength];
    const int minimum = m_rows[kMinLength].working;
    const int maximum = m_rows[kMaxLength].working;
    if ((isMin && pos > maximum) || (isMax && pos < minimum)) {
        if (fromUpDown)
            row.upDown->SetPos(isMin ? maximum : minimum);
        return;
    }
    row.working = pos;
    if (fromUpDown)
        row.trackbar->setValue(pos);
    else
        row.upDown->SetPos(pos);
    m_valueTexts[row.editId] = Tenths(pos);
}

void CDetailDlg::ShowRowValue(SizeRow& row)
{
    row.trackbar->setValue(row.working);
    row.upDown->SetPos(row.working);
    m_valueTexts[row.editId] = Tenths(row.working);
    UpdateData(false);
}

void CDetailDlg::OnClearComment()
{
    m_strCommentEdit.clear();
    UpdateData(false);
}

void CDetailDlg::OnDefaultTension()
{
    m_pTensionList->setCurrentIndex(kDefaultTensionItem);
    UpdateData(false);
}

// An auto value outside the pattern's limits is offered to become the
// maximum; false when the user declines and the dialog stays open.
bool CDetailDlg::ConfirmAuto(SizeRow& row, int minimum, int maximum, int textId, int questionId, int captionId)
{
    if (row.working >= minimum && row.working <= maximum)
        return true;
    PromptMessage message;
    message.text = m_resources.LoadString(textId) + QLatin1Char('\n') + m_resources.LoadString(questionId);
    message.caption = m_resources.LoadString(captionId);
    message.icon = MessageIcon::Question;
    message.buttons = MessageButtons::YesNo;
    if (m_prompter.ShowMessage(this, message) != IDYES)
        return false;
    row.working = maximum;
    ShowRowValue(row);
    return true;
}

void CDetailDlg::OnOK()
{
    if (!ConfirmAuto(m_rows[kAutoWidth], m_nMinWidth, m_nMaxWidth, IDS_AUTO_WIDTH_OUT_OF_RANGE,
                     IDS_SET_AUTO_WIDTH_TO_MAX, IDS_CONFIRM_AUTO_WIDTH))
        return;
    if (!ConfirmAuto(m_rows[kAutoLength], m_rows[kMinLength].working, m_rows[kMaxLength].working,
                     IDS_AUTO_LENGTH_OUT_OF_RANGE, IDS_SET_AUTO_LENGTH_TO_MAX, IDS_CONFIRM_AUTO_LENGTH))
        return;
    for (const SizeRow& row : m_rows)
        *row.member = row.working;
    UpdateData(true);
    m_strComment = m_pCommentEdit->text();
    m_nThreadTension = m_pTensionList->currentIndex() * 2;
    accept();
}
