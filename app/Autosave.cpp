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
    connect(&m_timer, &QTimer::timeout, this, &CAutosave::WriteNow);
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

void CAutosave::RemoveCopy()
{
    m_store.Remove();
    m_lastContent.clear();
}

bool CAutosave::WriteNow()
{
    // Every point deleted: an older copy must not come back.
    if (!HasChanges()) {
        RemoveCopy();
        return false;
    }
    // The same pattern again is left as it was: its copy keeps the time it was first made.
    std::vector<uint8_t> content = Content();
    if (content == m_lastContent && m_store.HasCopy())
        return true;
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    if (!m_store.Write(EncodeRecoveryImage(m_document.MakeRecoveryImage(now)))) {
        if (!m_bFailureReported) {
            m_bFailureReported = true;
            emit WriteFailed(m_store.Folder());
        }
        return false;
    }
    m_lastContent = std::move(content);
    return true;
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
    if (!m_bKeep)
        RemoveCopy();
}
