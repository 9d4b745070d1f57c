#pragma once

#include <QString>
#include <cstdint>

// The companion program's endpoint, a local socket named "FBNtoTWYInput": on
// Windows the named pipe \\.\pipe\FBNtoTWYInput (through Qt Network),
// elsewhere a Unix domain socket in the user's own runtime folder (through the
// system's own calls). No other user may enter that folder, so no other user
// can listen there and receive a design.
//
// Send opens the endpoint for writing without waiting for a busy one, writes
// the whole message once and closes it, whatever happened. The write gives up
// after the write timeout (a companion that accepts and never reads); while
// it waits the event loop runs without user input, so the window repaints but
// no command can start and the window cannot close under it.
//
//   CCompanionPipe pipe;                      // or CCompanionPipe(testSocketPath)
//   if (pipe.Send(bytes, size) != CCompanionPipe::Result::Sent) ...
class CCompanionPipe {
public:
    enum class Result {
        Sent,          // the companion's side took every byte
        NotOpened,     // nothing listens, or the companion is busy
        WriteFailed,   // the companion went away, or did not take the bytes in time
    };

    static constexpr int kDefaultWriteTimeoutMs = 5000;

    // "FBNtoTWYInput" on Windows; the full path in the user's runtime folder elsewhere.
    static QString DefaultServerName();

    explicit CCompanionPipe(QString serverName = DefaultServerName(), int writeTimeoutMs = kDefaultWriteTimeoutMs);

    const QString& ServerName() const { return m_strServerName; }
    Result Send(const uint8_t* data, uint32_t size) const;

private:
    QString m_strServerName;
    int m_nWriteTimeoutMs;
};
