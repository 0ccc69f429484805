// windows.h without the macros that clash with standard names and with our own.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// windows.h maps DeleteFile to DeleteFileW; runtime::DeleteFile must keep its own name.
#undef DeleteFile
