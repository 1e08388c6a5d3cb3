// The console a command-line mode (--list, --help, --version, a refused command line) prints
// to, for a program that opens no console of its own.
#pragma once

namespace app {

// Call before the first output of a mode without a window. Standard output and error that
// lead somewhere (a terminal, a file, a pipe) are kept; where the system started the program
// without them, as Windows does a windowed program, they are connected to the console of the
// program that started it, if it has one. Never creates a console.
void useParentConsole();

}  // namespace app
