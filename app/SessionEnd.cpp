#include "SessionEnd.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include "Autosave.h"
#include "MainFrame.h"
#include "document/TrindelDoc.h"

#ifdef Q_OS_WIN
#include "platform/RestartRegistration.h"
#endif

namespace {

QString PathOf(const CTrindelDoc& document)
{
    return QDir::toNativeSeparators(QString::fromStdString(document.GetPathName()));
}

}  // namespace

CSessionEnd::CSessionEnd(CTrindelDoc& document, CAutosave& autosave, CMainFrame& mainWindow, QObject* parent)
    : QObject(parent), m_document(document), m_autosave(autosave), m_mainWindow(mainWindow)
{
#if QT_CONFIG(sessionmanager)
    // Interaction is asked for first: the session manager answers when the user may be asked.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!CommitData(manager.allowsInteraction()))
            manager.cancel();
        manager.release();
    });
    connect(qApp, &QGuiApplication::saveStateRequest, this,
            [this](QSessionManager& manager) { manager.setRestartCommand(RestartCommand(manager.restartCommand())); });
#endif
    // Windows ends a session by telling the application it is about to quit
    // while its window is still open; a normal end has closed the window first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_mainWindow.isVisible())
            EndNow();
    });
    qApp->installEventFilter(this);
    DocumentStateChanged();
}

CSessionEnd::~CSessionEnd()
{
    qApp->removeEventFilter(this);
}

bool CSessionEnd::CommitData(bool userCanBeAsked)
{
#ifdef Q_OS_MACOS
    // Qt asks on macOS at every quit, the application menu's too, never with
    // leave to ask: the copy covers a logout, and the window's own question
    // follows as the windows close.
    Q_UNUSED(userCanBeAsked);
    m_autosave.WriteNow();
    return true;
#endif
    m_bSaveRequested = true;
#ifdef Q_OS_WIN
    // The restart manager's last chance to learn the file before an update.
    RegisterForRestart(PathOf(m_document).toStdWString());
#endif
    if (!userCanBeAsked) {
        m_autosave.KeepForNextStart();
        return true;
    }
    if (!m_document.SaveModified())
        return false;
    // Still modified: the user said No, and the changes go with the session.
    if (m_document.IsModified())
        m_autosave.DropChanges();
    return true;
}

QStringList CSessionEnd::RestartCommand(QStringList command) const
{
    if (!m_document.GetPathName().empty())
        command << PathOf(m_document);
    return command;
}

// The window is still open here, at the Quit on Linux and macOS as when
// Windows ends the session, so its layout is what the user last saw.
void CSessionEnd::EndNow()
{
    m_bEnding = true;
    m_autosave.KeepForNextStart();
    m_mainWindow.SaveWindowLayout();
}

void CSessionEnd::DocumentStateChanged()
{
#ifdef Q_OS_WIN
    RegisterForRestart(PathOf(m_document).toStdWString());
#endif
}

// After the request to save the work, the session's Quit ends the editor.
// (A Quit without it, such as the application menu's Quit on macOS, closes
// the window as the user would, with the question.) While the session ends,
// the window closes without asking again: the question was asked, or the
// copy keeps the changes.
bool CSessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == qApp && m_bSaveRequested && !m_bEnding)
        EndNow();
    if (event->type() == QEvent::Close && watched == &m_mainWindow && m_bEnding) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
