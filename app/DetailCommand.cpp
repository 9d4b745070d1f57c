/*
 * Runs one dialog over the active pattern's header: it is filled from the header, shown modally
 * and, after OK, its values go to the document as one set of settings. Pairs of small functions
 * translate between header values and radio indexes, and between the two length units. Any other
 * way out of the dialog leaves the document untouched and skips the follow-up callback.
 */
#include "DetailCommand.h"

#include "dialogs/DetailDlg.h"
#include "document/StringIds.h"
#include "document/TrindelDoc.h"
#include "platform/MessageText.h"
#include "platform/UserPrompter.h"
#include "resources/CommandIds.h"

namespace {

constexpr int IDS_CHANGE_ALL_TENSIONS = 11105;

// Header values and the dialog's radio indexes. A value the dialog has no
// button for shows as the usual choice; an index without a value writes it.
int NeedlePositionIndex(int position)
{
    // Positions 1 to 3 become indexes 0 to 2. A header holding 7 shows as index 1, and an
    // unchanged OK then writes 2.
    return (position >= 1 && position <= 3) ? position - 1 : 1;
}
int NeedlePositionValue(int index)
{
    return (index >= 0 && index <= 2) ? index + 1 : 2;
}
int PresserFootIndex(int foot)
{
    // Any foot but 1 shows as index 1, so a stored 3 is written back as 6 after an unchanged OK.
    return foot == 1 ? 0 : 1;
}
int PresserFootValue(int index)
{
    return index == 0 ? 1 : 6;
}
// The hidden One Spot button (index 1) stands for 0.
int StitchTypeIndex(int type)
{
    // Only 18 has an index of its own; any other type, 0 included, shows as index 0 and is written
    // as 16 after an unchanged OK.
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
    // Integer division drops the last digit: 255 shows as 25 and is written back as 250.
    return hundredths / 10;
}
uint16_t Hundredths(int tenths)
{
    // The product fits 16 bits up to 6553 tenths; a larger value would wrap.
    return static_cast<uint16_t>(tenths * 10);
}

}  // namespace

CDetailCommand::CDetailCommand(const ResourceModule& resources, UserPrompter& prompter, QWidget* parent)
    : m_resources(resources), m_prompter(prompter), m_pParent(parent)
{
}

bool CDetailCommand::HasCommand(int id) const
{
    return id == ids::ID_SET_DETAIL;
}

void CDetailCommand::OnCommand(int /*id*/)
{
    // The source is asked at each command, so the command follows whichever document is active at
    // that moment.
    if (Execute(m_document ? m_document() : nullptr) && m_afterApply)
        m_afterApply();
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
    // Lengths and widths go through Hundredths and the radio choices through their index-to-value
    // functions; the tension is only narrowed to a byte.
    ExtraSettings settings;
    settings.comment = dialog.m_strComment.toStdString();
    settings.wMaxWidth = Hundredths(dialog.m_nMaxWidth);
    settings.wMinWidth = Hundredths(dialog.m_nMinWidth);
    settings.wAutoWidth = Hundredths(dialog.m_nAutoWidth);
    settings.wMaxLength = Hundredths(dialog.m_nMaxLength);
    settings.wMinLength = Hundredths(dialog.m_nMinLength);
    settings.wAutoLength = Hundredths(dialog.m_nAutoLength);
    settings.wMaxSpeed = static_cast<uint16_t>(MaxSpeedValue(dialog.m_nMaxSpeed));
    settings.byStitchType = static_cast<uint8_t>(StitchTypeValue(dialog.m_nStitchType));
    settings.byNeedlePosition = static_cast<uint8_t>(NeedlePositionValue(dialog.m_nNeedlePosition));
    settings.byPresserFoot = static_cast<uint8_t>(PresserFootValue(dialog.m_nPresserFoot));
    settings.byThreadTension = static_cast<uint8_t>(dialog.m_nThreadTension);
    // Points that took a new tension are listed whole again, out of insert mode.
    if (doc.ApplyExtraSettings(settings, [this] { return AskToChangeAllTensions(); }) && m_endInsertMode)
        m_endInsertMode();
}

bool CDetailCommand::AskToChangeAllTensions()
{
    MessageRequest request;
    request.textId = IDS_CHANGE_ALL_TENSIONS;
    request.captionId = ids::IDS_CAPTION_CONFIRM;
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    // Any answer but Yes counts as No.
    return m_prompter.ShowMessage(m_pParent, ComposeMessage(m_resources, request)) == IDYES;
}
