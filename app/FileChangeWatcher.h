#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "document/FileFingerprint.h"

class CMainFrame;
class CTrindelDoc;

// Notices, while the editor runs, that another program has written the
// pattern's file. An unmodified pattern is offered to be read again; about a
// modified one the user is told once, and the next Save asks what to do
// (CTrindelDoc::DoFileSave). Our own saves, a file only touched, and a file
// removed (Save writes it again) are no change. Once told, the user is not
// told again until the pattern is next read or saved.
class CFileChangeWatcher : public QObject {
    Q_OBJECT
public:
    CFileChangeWatcher(CTrindelDoc& document, CMainFrame& frame, QObject* parent = nullptr);

    // The document's file may be another one now.
    void DocumentStateChanged();

    // A program writes a file in steps; the change is looked at once it has settled.
    static constexpr int kSettleMs = 300;

private:
    void Watch(const QString& path);
    void OnChanged();
    void Check();
    void OfferReload(const QString& path);

    CTrindelDoc& m_document;
    CMainFrame& m_frame;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_strPath;
    FileFingerprint m_toldFor;   // the file as the document knew it when the user was told
    bool m_bTold = false;
};
