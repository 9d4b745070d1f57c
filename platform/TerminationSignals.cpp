#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the installed object's pipe, for the handler.
volatile sig_atomic_t g_nWriteEnd = -1;

extern "C" void HandOver(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request the event loop has not read yet.
    [[maybe_unused]] const ssize_t written = ::write(g_nWriteEnd, &number, 1);
    errno = savedErrno;
}

bool MakePipe(int (&ends)[2])
{
    if (::pipe(ends) != 0)
        return false;
    for (const int end : ends) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

}  // namespace

TerminationSignals::TerminationSignals(std::vector<int> signalNumbers, QObject* parent)
    : QObject(parent), m_signals(std::move(signalNumbers))
{
    if (g_nWriteEnd != -1 || !MakePipe(m_pipe))
        return;
    m_pNotifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_pNotifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
    g_nWriteEnd = m_pipe[1];

    struct sigaction action {};
    action.sa_handler = HandOver;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on; the request waits in the pipe.
    action.sa_flags = SA_RESTART;
    m_previous.resize(m_signals.size());
    for (size_t i = 0; i < m_signals.size(); ++i)
        ::sigaction(m_signals[i], &action, &m_previous[i]);
    m_bInstalled = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!m_bInstalled)
        return;
    for (size_t i = 0; i < m_signals.size(); ++i)
        ::sigaction(m_signals[i], &m_previous[i], nullptr);
    g_nWriteEnd = -1;
    m_pNotifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::OnReadable()
{
    unsigned char number = 0;
    while (::read(m_pipe[0], &number, 1) == 1)
        emit Received(number);
}

void TerminationSignals::EndAsBy(int signalNumber)
{
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    // A signal whose default is not to end the process (never one handed over here).
    ::_exit(128 + signalNumber);
}
