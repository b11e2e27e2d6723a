// Defined for this file alone (CMakeLists.txt).
#include "program_run.h"

namespace zb {

const char *clientProgramPath() { return ZORKAMO_CLIENT_PATH; }
const char *minimalWindowPath() { return MINIMAL_WINDOW_PATH; }

} // namespace zb
