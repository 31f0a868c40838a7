// The start of every small Windows test tool: plain \n on stdout, since the tests read it on
// Linux, and physical pixels for every coordinate it reads or sets.
#pragma once

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

inline void StartTool() {
    _setmode(_fileno(stdout), _O_BINARY);
    SetProcessDPIAware();
}
