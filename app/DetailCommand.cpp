#include "DetailCommand.h"

#include "dialogs/DetailDlg.h"
#include "document/StringIds.h"
#include "document/TrindelDoc.h"
#include "platform/MessageText.h"
#include "platform/UserPrompter.h"

namespace {

constexpr int IDS_CHANGE_ALL_TENSIONS = 11105;
constexpr int kUnsetTension = -1;
constexpr int kDefaultTension = 26;

// Header values and the dialog's radio indexes. A value the dialog has no
// button for shows as the usual choice; an index without a value writes it.
int NeedlePositionIndex(int position)
{
    return (position >= 1 && position <= 3) ? position - 1 : 1;
}
int NeedlePositionValue(int index)
{
    return (index >= 0 && index <= 2) ? index + 1 : 2;
}
int PresserFootIndex(int foot)
{
    return foot == 1 ? 0 : 1;
}
int PresserFootValue(int index)
{
    return index == 0 ? 1 : 6;
}
// The hidden One Spot button (index 1) stands for 0.
int StitchTypeIndex(int type)
{
    return type == 18 ? 2 : 0;
}
int StitchTypeValue(int index)
{
    return index == 0 ? 16 : index == 2 ? 18 : 0;
}
int MaxSpeedIndex(int speed)
{
    return speed == 700 ? 1 : 0;
}
int MaxSpeedValue(int index)
{
    return index == 1 ? 700 : 500;
}

// The dialog works in 0.1 mm, the header in 0.01 mm.
int Tenths(uint16_t hundredths)
{
    return hundredths / 10;
}
uint16_t Hundredths(int tenths)
{
    return static_cast<uint16_t>(tenths * 10);
}

}  // namespace

CDetailCommand::CDetailCommand(const ResourceModule& resources, UserPrompter& prompter, QWidget* parent)
    : m_resources(resources), m_prompter(prompter), m_pParent(parent)
{
}

bool CDetailCommand::Execute(CTrindelDoc* doc)
{
    if (!doc)
        return false;
    CDetailDlg dialog(m_resources, m_prompter, m_pParent);
    FillDialog(dialog, *doc);
    if (dialog.DoModal() != IDOK)
        return false;
    ApplyDialog(dialog, *doc);
    return true;
}

void CDetailCommand::FillDialog(CDetailDlg& dialog, const CTrindelDoc& doc)
{
    const StxHeader& header = doc.m_header;
    dialog.m_strComment = QString::fromStdString(doc.GetComment());
    dialog.m_nMaxWidth = Tenths(header.wMaxWidth);
    dialog.m_nMinWidth = Tenths(header.wMinWidth);
    dialog.m_nAutoWidth = Tenths(header.wAutoWidth);
    dialog.m_nMaxLength = Tenths(header.wMaxLength);
    dialog.m_nMinLength = Tenths(header.wMinLength);
    dialog.m_nAutoLength = Tenths(header.wAutoLength);
    dialog.m_nThreadTension = header.byThreadTension;
    dialog.m_nNeedlePosition = NeedlePositionIndex(header.byNeedlePosition);
    dialog.m_nPresserFoot = PresserFootIndex(header.byPresserFoot);
    dialog.m_nStitchType = StitchTypeIndex(header.byStitchType);
    dialog.m_nMaxSpeed = MaxSpeedIndex(header.wMaxSpeed);
}

void CDetailCommand::ApplyDialog(const CDetailDlg& dialog, CTrindelDoc& doc)
{
    doc.SetComment(dialog.m_strComment.toStdString());
    StxHeader& header = doc.m_header;
    header.wMaxWidth = Hundredths(dialog.m_nMaxWidth);
    header.wMinWidth = Hundredths(dialog.m_nMinWidth);
    header.wAutoWidth = Hundredths(dialog.m_nAutoWidth);
    header.wMaxLength = Hundredths(dialog.m_nMaxLength);
    header.wMinLength = Hundredths(dialog.m_nMinLength);
    header.wAutoLength = Hundredths(dialog.m_nAutoLength);
    header.wMaxSpeed = static_cast<uint16_t>(MaxSpeedValue(dialog.m_nMaxSpeed));
    header.byStitchType = static_cast<uint8_t>(StitchTypeValue(dialog.m_nStitchType));
    header.byNeedlePosition = static_cast<uint8_t>(NeedlePositionValue(dialog.m_nNeedlePosition));
    header.byPresserFoot = static_cast<uint8_t>(PresserFootValue(dialog.m_nPresserFoot));
    // Every OK counts as a change, whether or not a value differs.
    doc.SetModifiedFlag(true);
    doc.m_bPreviewDirty = 1;
    ApplyTension(dialog.m_nThreadTension, doc);
}

// An empty pattern just takes the tension. Otherwise the tension stays with
// the points: it changes only when the user agrees that every point takes it.
void CDetailCommand::ApplyTension(int tension, CTrindelDoc& doc)
{
    const CStitch* first = doc.GetAt(0);
    if (!first) {
        doc.m_header.byThreadTension = static_cast<uint8_t>(tension);
        return;
    }
    const int current = first->m_nTension == kUnsetTension ? kDefaultTension : first->m_nTension;
    if (tension == current)
        return;
    MessageRequest request;
    request.textId = IDS_CHANGE_ALL_TENSIONS;
    request.captionId = ids::IDS_CAPTION_CONFIRM;
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    if (m_prompter.ShowMessage(m_pParent, ComposeMessage(m_resources, request)) != IDYES)
        return;
    doc.SetAllTensions(tension);
    if (m_endInsertMode)
        m_endInsertMode();
    doc.m_header.byThreadTension = static_cast<uint8_t>(tension);
}
