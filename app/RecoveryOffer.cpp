#include "RecoveryOffer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "Autosave.h"
#include "MainFrame.h"
#include "document/RecoveryImage.h"
#include "document/TrindelDoc.h"
#include "platform/MessageText.h"
#include "platform/RecoveryStore.h"
#include "platform/UserPrompter.h"

namespace {

constexpr int kCaptionConfirm = 11003;
constexpr int kRestoreQuestion = 11161;   // "... autosaved at %s (%s)?"
constexpr int kDiscardQuestion = 11162;
constexpr int kCopyDamaged = 11163;

QDateTime SavedAt(const RecoveryImage& image)
{
    return QDateTime::fromSecsSinceEpoch(image.nSavedAt);
}

// "14:32" for a copy of today, else with its day.
QString TimeOfCopy(const RecoveryImage& image)
{
    const QDateTime time = SavedAt(image);
    return time.date() == QDate::currentDate() ? time.toString(QStringLiteral("HH:mm"))
                                               : time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

MessageRequest Question(int textId, const std::string& argument)
{
    MessageRequest request;
    request.textId = textId;
    request.argument = argument;
    request.captionId = kCaptionConfirm;
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    return request;
}

}  // namespace

CRecoveryOffer::CRecoveryOffer(CTrindelDoc& document, CRecoveryStore& store, CAutosave& autosave, CMainFrame& frame)
    : m_document(document), m_store(store), m_autosave(autosave), m_frame(frame)
{
}

void CRecoveryOffer::Run()
{
    for (const auto& copy : m_store.TakeOrphans()) {
        const auto bytes = copy->Read();
        const auto image = bytes ? DecodeRecoveryImage(bytes->data(), bytes->size()) : std::nullopt;
        if (!image) {
            ReportDamaged(copy->SetAside());
            continue;
        }
        if (AskToRestore(*image) == IDYES) {
            if (Restore(*image))
                copy->Discard();
            return;
        }
        if (AgreesToDiscard(*image))
            copy->Discard();
    }
}

// The text has two places, the time and the pattern's name.
int CRecoveryOffer::AskToRestore(const RecoveryImage& image)
{
    PromptMessage message =
        ComposeMessage(m_frame.Resources(), Question(kRestoreQuestion, TimeOfCopy(image).toStdString()));
    const qsizetype name = message.text.indexOf(QLatin1String("%s"));
    if (name >= 0)
        message.text.replace(name, 2, QString::fromStdString(image.strTitle));
    return m_frame.Prompter().ShowMessage(&m_frame, message);
}

// A copy no newer than its file has nothing the file lacks; any other is
// removed only when the user says so twice.
bool CRecoveryOffer::AgreesToDiscard(const RecoveryImage& image)
{
    const QFileInfo file(QString::fromStdString(image.strPathName));
    if (!image.strPathName.empty() && file.exists() && file.lastModified() >= SavedAt(image))
        return true;
    return m_frame.ShowMessage(Question(kDiscardQuestion, image.strTitle)) == IDYES;
}

void CRecoveryOffer::ReportDamaged(const QString& keptAs)
{
    MessageRequest request;
    request.textId = kCopyDamaged;
    request.argument = QDir::toNativeSeparators(keptAs).toStdString();
    request.captionId = kCaptionConfirm;
    request.icon = MessageIcon::Exclamation;
    m_frame.ShowMessage(request);
}

// The restored pattern is this editor's at once: its own copy is written
// before the old one goes, so a second crash cannot lose it.
bool CRecoveryOffer::Restore(const RecoveryImage& image)
{
    if (!m_document.SaveModified())
        return false;
    m_document.RestoreRecoveryImage(image);
    m_frame.InitialUpdateView();
    return m_autosave.WriteNow();
}
