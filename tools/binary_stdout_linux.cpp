// Linux writes standard output as it is given.
#include "binary_stdout.h"

void writeStdoutAsBytes() {}
