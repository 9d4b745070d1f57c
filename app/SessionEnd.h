#pragma once

#include <QObject>
#include <QStringList>

class CAutosave;
class CMainFrame;
class CTrindelDoc;

// The end of the desktop session, met as Qt's session management intends.
// The session manager's request to save the work asks the question asked
// before a pattern is replaced (SaveModified), when the user may be asked:
// Cancel cancels the end of the session, No drops the changes. When the user
// may not be asked, the recovery copy is written instead. When the session
// then ends the editor (the session manager's Quit, or Windows ending the
// session), the recovery copy of a pattern still modified is written at once
// and kept (unless it holds just the changes the user dropped), and the main
// window closes without asking again, keeping its layout. The restart command of the
// next session names the pattern's file; on Windows the restart manager is
// told the same file.
class CSessionEnd : public QObject {
    Q_OBJECT
public:
    CSessionEnd(CTrindelDoc& document, CAutosave& autosave, CMainFrame& mainWindow, QObject* parent = nullptr);
    ~CSessionEnd() override;

    // The request to save the work; false when the user cancelled the end of the session.
    bool CommitData(bool userCanBeAsked);
    // The command that starts the editor in the next session: the given one
    // (the program and the session's own options) with the pattern's file.
    QStringList RestartCommand(QStringList command) const;
    // The session ends the editor now.
    void EndNow();
    // The document's file may have changed.
    void DocumentStateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTrindelDoc& m_document;
    CAutosave& m_autosave;
    CMainFrame& m_mainWindow;
    bool m_bSaveRequested = false;   // the session manager asked to save the work
    bool m_bEnding = false;
};
