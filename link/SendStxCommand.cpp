/*
 * Checks the open pattern, wraps its STX bytes in a transfer message and writes that to the
 * companion's pipe, stopping at the first step that fails. Only a failed send raises a message
 * from here.
 */
#include "SendStxCommand.h"

#include <QString>
#include <vector>

#include "LinkStringIds.h"
#include "TransferMessage.h"
#include "document/StringIds.h"
#include "document/TrindelDoc.h"

namespace {

void ShowTransferFailed(DocumentHost& host, int captionId)
{
    MessageRequest request;
    request.textId = ids::IDS_TRANSFER_FAILED;
    request.captionId = captionId;
    request.icon = MessageIcon::Error;
    request.buttons = MessageButtons::Ok;
    host.ShowMessage(request);
}

}  // namespace

CSendStxCommand::CSendStxCommand(CCompanionPipe pipe) : m_pipe(std::move(pipe)) {}

bool CSendStxCommand::BuildMessage(CTrindelDoc& doc, CTransferMessage& message)
{
    // Build encodes the bytes into the message's own buffers, so image may go when this returns.
    const std::vector<uint8_t> image = doc.BuildStxImage();
    return message.Build(image.data(), image.size(), QString::fromStdString(doc.GetTitle()), 0, 0, 1.0);
}

CSendStxCommand::Outcome CSendStxCommand::Execute(CTrindelDoc* doc, DocumentHost& failures) const
{
    if (!doc)
        return Outcome::NoDocument;
    if (!doc->CheckBeforeSend())
        return Outcome::Refused;
    CTransferMessage message;
    if (!BuildMessage(*doc, message))
        return Outcome::NotBuilt;
    const CCompanionPipe::Result result = m_pipe.Send(message.m_pXml.get(), message.m_cbXml);
    if (result == CCompanionPipe::Result::Sent)
        return Outcome::Sent;
    // WriteFailed means the endpoint did open, so part of the message may have gone out; both
    // failures share one text and differ only in caption.
    const bool opened = result == CCompanionPipe::Result::WriteFailed;
    ShowTransferFailed(failures, opened ? ids::IDS_CAPTION_ERROR : ids::IDS_CAPTION_CONFIRM);
    return opened ? Outcome::WriteFailed : Outcome::NotOpened;
}
