#include "Autosave.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>

#include "document/RecoveryImage.h"
#include "document/TrindelDoc.h"
#include "platform/RecoveryStore.h"
#include "platform/SettingsNames.h"
#include "platform/SettingsStore.h"

CAutosave::CAutosave(CTrindelDoc& document, CRecoveryStore& store, int intervalSeconds, QObject* parent)
    : QObject(parent), m_document(document), m_store(store), m_nInterval(intervalSeconds)
{
    m_timer.setInterval(std::chrono::seconds(m_nInterval));
    connect(&m_timer, &QTimer::timeout, this, &CAutosave::WriteSoon);
}

CAutosave::~CAutosave()
{
    FinishWrite();
}

int CAutosave::IntervalSetting(const SettingsStore& settings)
{
    const int seconds = settings.GetProfileInt(QLatin1String(settings::kSectionSettings),
                                               QLatin1String(settings::kAutosaveInterval), kDefaultInterval);
    return std::clamp(seconds, 0, kLongestInterval);
}

bool CAutosave::HasChanges() const
{
    return m_document.IsModified() && m_document.GetCount() > 0;
}

// The pattern as a copy holds it, without the time of the copy.
std::vector<uint8_t> CAutosave::Content() const
{
    return EncodeRecoveryImage(m_document.MakeRecoveryImage(0));
}

void CAutosave::DocumentStateChanged()
{
    if (!HasChanges()) {
        m_timer.stop();
        RemoveCopy();
        return;
    }
    if (m_nInterval > 0 && !m_timer.isActive())
        m_timer.start();
}

// Waits for the write under way; false when it failed (then the next write
// tries again, and the user hears of the first failure).
bool CAutosave::FinishWrite()
{
    if (!m_write.valid() || m_write.get())
        return true;
    m_lastContent.clear();
    ReportFailure();
    return false;
}

void CAutosave::ReportFailure()
{
    if (m_bFailureReported)
        return;
    m_bFailureReported = true;
    emit WriteFailed(m_store.Folder());
}

void CAutosave::RemoveCopy()
{
    FinishWrite();
    m_store.Remove();
    m_lastContent.clear();
}

void CAutosave::WriteSoon()
{
    // Every point deleted: an older copy must not come back.
    if (!HasChanges()) {
        RemoveCopy();
        return;
    }
    FinishWrite();
    // The same pattern again is left as it was: its copy keeps the time it was first made.
    RecoveryImage image = m_document.MakeRecoveryImage(0);
    std::vector<uint8_t> content = EncodeRecoveryImage(image);
    if (content == m_lastContent && m_store.HasCopy())
        return;
    // The slot is taken with the first copy: a run that changes nothing
    // makes no file in the state folder (and waits for no disk to take one).
    if (!m_store.Open()) {
        ReportFailure();
        return;
    }
    image.nSavedAt = QDateTime::currentSecsSinceEpoch();
    std::vector<uint8_t> copy = EncodeRecoveryImage(image);
    m_write = std::async(std::launch::async, [&store = m_store, bytes = std::move(copy)] { return store.Write(bytes); });
    m_lastContent = std::move(content);
}

bool CAutosave::WriteNow()
{
    WriteSoon();
    return FinishWrite() && HasChanges() && m_store.HasCopy();
}

void CAutosave::DropChanges()
{
    m_droppedContent = Content();
}

void CAutosave::KeepForNextStart()
{
    if (!m_droppedContent.empty() && Content() == m_droppedContent) {
        RemoveCopy();
        return;
    }
    WriteNow();
    m_bKeep = true;
}

void CAutosave::EndOfRun()
{
    m_timer.stop();
    if (m_bKeep)
        FinishWrite();
    else
        RemoveCopy();
}
