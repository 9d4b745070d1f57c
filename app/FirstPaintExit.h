#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QTimer>

// Ends the program's event loop right after the first paint of its main
// window, so that a whole start-up can be timed as a process, teardown
// included. The editor does it only when the environment variable
// FABRINO_EXIT_AFTER_FIRST_PAINT is set (bench/startup.sh sets it); the
// floors of the start-up benchmark do the same. Made once the application
// exists, before the window. Should a message box paint the window inside its
// own loop, that loop ends first and the main one right after it starts.
class CFirstPaintExit : public QObject {
public:
    static constexpr char kVariable[] = "FABRINO_EXIT_AFTER_FIRST_PAINT";

    static bool IsAsked() { return qEnvironmentVariableIsSet(kVariable); }

    CFirstPaintExit()
    {
        m_quit.setInterval(0);
        // exit(), not quit(): it also ends the loop of a box that is open
        // before the main loop has started.
        connect(&m_quit, &QTimer::timeout, qApp, [] { QCoreApplication::exit(0); });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            qApp->removeEventFilter(this);
            m_quit.start();
        }
        return false;
    }

private:
    QTimer m_quit;
};
