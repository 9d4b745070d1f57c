#pragma once

// <windows.h> for the few source files that call the system directly, without
// its min and max macros and its rarely used parts. Only source files include
// it, after the project's headers: it defines IDOK, IDYES and the like as
// macros, which DocumentHost.h declares as constants.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
