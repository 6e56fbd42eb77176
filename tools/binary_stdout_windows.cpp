// The C library on Windows turns "\n" into CR LF in text mode.
#include "binary_stdout.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void writeStdoutAsBytes() { _setmode(_fileno(stdout), _O_BINARY); }
