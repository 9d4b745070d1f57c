#pragma once

#include <QObject>
#include <csignal>
#include <memory>
#include <vector>

class QSocketNotifier;

// Termination requests by signal (SIGTERM at logout or shutdown, SIGHUP when
// the terminal or session goes), turned into a Qt signal on the thread that
// runs the event loop. The signal handler only writes the signal's number to a
// pipe, which is all that is safe there; a socket notifier on the pipe's other
// end emits Received when the event loop next turns, also inside a modal
// dialog's loop. One object at a time; it puts the previous handlers back when
// it goes. POSIX only: Windows has no such signals (the end of its session
// arrives as window messages, which Qt turns into session requests).
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::vector<int> signalNumbers, QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe could not be made: the signals then keep their old handlers.
    bool IsInstalled() const { return m_bInstalled; }

    // Ends the process the way the signal itself would have (its default
    // action), once what had to be done for it is done.
    [[noreturn]] static void EndAsBy(int signalNumber);

signals:
    void Received(int signalNumber);

private:
    void OnReadable();

    std::vector<int> m_signals;
    std::vector<struct sigaction> m_previous;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_pNotifier;
    bool m_bInstalled = false;
};
