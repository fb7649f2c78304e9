#pragma once

#include <QString>

// The program file named on the command line, the first argument after the program's name once
// QApplication has taken its own options out of argv: an absolute name, from the folder the
// program was started in, its bytes carried as FileNames carries them (Qt's own reading of the
// arguments loses the bytes of a name that is not UTF-8). Empty when no file is named.
QString ProgramFileArgument(int argc, char* argv[]);
