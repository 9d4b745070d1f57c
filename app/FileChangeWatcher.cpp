/*
 * Watches the document's file and its folder, and gathers bursts of change signals into one check
 * through a single-shot timer. The check asks the document whether the file really differs, then
 * offers a reload or, with unsaved changes, only tells the user. The document's fingerprint of the
 * file is remembered so that the same state is not reported twice.
 */
#include "FileChangeWatcher.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "MainFrame.h"
#include "document/TrindelDoc.h"

namespace {

constexpr int kCaptionConfirm = 11003;
constexpr int kReloadQuestion = 11165;
constexpr int kChangedWhileModified = 11166;

MessageRequest FileMessage(int textId, const QString& path, MessageIcon icon, MessageButtons buttons)
{
    MessageRequest request;
    request.textId = textId;
    request.argument = QDir::toNativeSeparators(path).toStdString();
    request.captionId = kCaptionConfirm;
    request.icon = icon;
    request.buttons = buttons;
    return request;
}

}  // namespace

CFileChangeWatcher::CFileChangeWatcher(CTrindelDoc& document, CMainFrame& frame, QObject* parent)
    : QObject(parent), m_document(document), m_frame(frame)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &CFileChangeWatcher::Check);
    // The folder too: a program that saves by replacing the file, or removes
    // it and writes it anew, leaves the file's own watch behind.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CFileChangeWatcher::OnChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CFileChangeWatcher::OnChanged);
    DocumentStateChanged();
}

void CFileChangeWatcher::DocumentStateChanged()
{
    const QString path = QString::fromStdString(m_document.GetPathName());
    if (path != m_strPath)
        Watch(path);
}

void CFileChangeWatcher::Watch(const QString& path)
{
    // removePaths prints a warning when given an empty list, hence the tests.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    // A pending check was meant for the old file.
    m_settle.stop();
    m_strPath = path;
    if (path.isEmpty())
        return;
    m_watcher.addPath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path))
        m_watcher.addPath(path);
}

void CFileChangeWatcher::OnChanged()
{
    // A file that was replaced or removed drops out of the watch list, so it is added again once
    // it exists.
    if (!m_watcher.files().contains(m_strPath) && QFileInfo::exists(m_strPath))
        m_watcher.addPath(m_strPath);
    // Starting a running timer begins its wait anew: signals at 0, 100 and 200 ms give one check
    // at about 500 ms.
    m_settle.start();
}

void CFileChangeWatcher::Check()
{
    if (m_strPath.isEmpty() || (m_bTold && m_document.GetDiskFile() == m_toldFor) ||
        !m_document.IsFileChangedOnDisk())
        return;
    // Not in the middle of another question or dialog: after it.
    if (QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    // Recorded before the user answers, so a No also keeps the question from coming back for the
    // same state.
    m_bTold = true;
    m_toldFor = m_document.GetDiskFile();
    if (m_document.IsModified())
        m_frame.ShowMessage(FileMessage(kChangedWhileModified, m_strPath, MessageIcon::Exclamation, MessageButtons::Ok));
    else
        OfferReload(m_strPath);
}

void CFileChangeWatcher::OfferReload(const QString& path)
{
    if (m_frame.ShowMessage(FileMessage(kReloadQuestion, path, MessageIcon::Question, MessageButtons::YesNo)) != IDYES)
        return;
    m_document.OnOpenDocument(m_document.GetPathName());
    m_frame.InitialUpdateView();
}
