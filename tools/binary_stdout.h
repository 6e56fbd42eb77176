// Standard output written byte for byte: line breaks as written, not CR LF.
#pragma once

void writeStdoutAsBytes();
