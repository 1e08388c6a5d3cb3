// A windowed (GUI-subsystem) program gets no standard handles from a console that starts it:
// it attaches to that console and reopens the C streams on it. Handles that lead to a file or
// a pipe (`pcconfig --list > out.txt`, a test) are kept.
#include "app/parent_console.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace app {
namespace {

bool leadsSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    // A handle value inherited without its object is no output either.
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

// The bytes the program prints, as on Linux: the C runtime's text mode would turn every "\n"
// into "\r\n", and the CSV's own "\r\n" record ends into "\r\r\n".
void printBytesAsTheyAre() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void attachToParentConsole() {
    const bool output = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool error = leadsSomewhere(STD_ERROR_HANDLE);
    if (output && error) return;
    // Started from the Start menu or Explorer there is no console: the output is lost, as a
    // windowed program's is. A console the program already has (its starter gave it one)
    // serves as well.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
    if (!output) std::freopen("CONOUT$", "w", stdout);
    if (!error) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

void useParentConsole() {
    attachToParentConsole();
    printBytesAsTheyAre();
}

}  // namespace app
