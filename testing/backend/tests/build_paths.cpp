// Defined for this file alone (CMakeLists.txt).
#include "build_paths.h"

const char *zorkamoBackendProgram() { return ZORKAMO_BACKEND_PROGRAM; }
const char *zorkamoSourceDir() { return ZORKAMO_SOURCE_DIR; }
