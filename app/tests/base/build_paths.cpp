// Defined for this file alone (app/tests/CMakeLists.txt).
#include "build_paths.h"

const char *zorkamoAppSourceDir() { return ZORKAMO_APP_SOURCE_DIR; }
const char *zorkamoLayerMap() { return ZORKAMO_LAYER_MAP; }
