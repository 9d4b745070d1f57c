// The library's entry point: a printing session for the editor.
#include <QtGlobal>
#include <exception>

#include "PrinterSession.h"

extern "C" Q_DECL_EXPORT PrintSession* CreatePrintSession(const PrintSession::Context& context)
{
    // Nothing may leave a C function as an exception.
    try {
        return new CPrinterSession(context);
    } catch (const std::exception&) {
        return nullptr;
    }
}
