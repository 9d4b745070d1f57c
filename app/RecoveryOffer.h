#pragma once

#include <QString>

class CAutosave;
class CMainFrame;
class CRecoveryStore;
class CTrindelDoc;
struct RecoveryImage;

// At start-up, the recovery copies left by editors that did not end normally,
// newest first: "Fabrino did not close normally. Restore the pattern
// autosaved at 14:32 (flower.stx)?" Yes opens the copy as a modified pattern
// that saves to its file, and no further copy is offered this time. No
// removes the copy, after a second question when it holds changes its file
// does not have; answered No again, it waits for the next start. A damaged
// copy is never opened: it is set aside and the user told where it is.
class CRecoveryOffer {
public:
    CRecoveryOffer(CTrindelDoc& document, CRecoveryStore& store, CAutosave& autosave, CMainFrame& frame);

    void Run();

private:
    int AskToRestore(const RecoveryImage& image);
    bool AgreesToDiscard(const RecoveryImage& image);
    void ReportDamaged(const QString& keptAs);
    bool Restore(const RecoveryImage& image);

    CTrindelDoc& m_document;
    CRecoveryStore& m_store;
    CAutosave& m_autosave;
    CMainFrame& m_frame;
};
