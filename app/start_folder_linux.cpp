/*
 * Returns the process's working directory, read anew at each call.
 */
#include "start_folder.h"

FX::FXString startFolder() { return FX::FXSystem::getCurrentDirectory(); }
