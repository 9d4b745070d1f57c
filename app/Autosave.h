#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <future>
#include <vector>

class CRecoveryStore;
class CTrindelDoc;
class SettingsStore;

// The recovery copy of the open pattern: written every "AutosaveInterval"
// seconds while the pattern is modified (0: never by time), at once when the
// system ends the editor, and removed when the pattern is saved, its changes
// are dropped or the editor ends normally. A pattern without points has
// nothing worth a copy, as it has nothing to save.
//
// The timer's copies are made into bytes on the user-interface thread and
// written to disk by a thread of their own, so that waiting for the disk is
// never felt; one write at a time, and every other use of the copy (another
// write, its removal, the end) first waits for the one under way.
class CAutosave : public QObject {
    Q_OBJECT
public:
    CAutosave(CTrindelDoc& document, CRecoveryStore& store, int intervalSeconds, QObject* parent = nullptr);
    ~CAutosave() override;

    static constexpr int kDefaultInterval = 300;
    static constexpr int kLongestInterval = 24 * 60 * 60;
    // "Settings"/"AutosaveInterval", brought into 0..a day.
    static int IntervalSetting(const SettingsStore& settings);

    int Interval() const { return m_nInterval; }
    // The document's modified flag or file changed.
    void DocumentStateChanged();
    // Starts writing the copy if the pattern has changes its copy lacks.
    void WriteSoon();
    // Writes the copy and waits until it is on disk; false when there is
    // nothing to keep or the write failed.
    bool WriteNow();
    // The user chose to drop the changes as they are now (No to the session
    // manager's question): the end of the session keeps no copy of them.
    void DropChanges();
    // The system ends the editor: the copy is written now and kept for the
    // next start, unless it would hold only changes the user dropped.
    void KeepForNextStart();
    // The end of the run: a normal end removes the copy, one forced by the system keeps it.
    void EndOfRun();

signals:
    // The first copy that could not be written (the state folder is missing, full or not writable).
    void WriteFailed(const QString& folder);

private:
    bool HasChanges() const;
    std::vector<uint8_t> Content() const;
    bool FinishWrite();
    void ReportFailure();
    void RemoveCopy();

    CTrindelDoc& m_document;
    CRecoveryStore& m_store;
    int m_nInterval;
    QTimer m_timer;
    std::future<bool> m_write;               // the write under way
    std::vector<uint8_t> m_lastContent;      // the last copy written, without its time
    std::vector<uint8_t> m_droppedContent;   // the changes the user dropped, likewise
    bool m_bKeep = false;
    bool m_bFailureReported = false;
};
