#pragma once

#include <string>

// Windows only. Asks the restart manager to start the editor again after an
// update closed it or the computer restarted for one, and (with the user's
// consent) after a crash or a hang once it has run a minute: with the
// pattern's file (a native path, empty for a pattern without one) on the
// command line. A later call replaces the file; the last chance for an update
// is the end-of-session query.
void RegisterForRestart(const std::wstring& documentPath);
