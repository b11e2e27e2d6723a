// Defined for this file alone (CMakeLists.txt).
const char *zorkamoBackendPath() { return ZORKAMO_BACKEND_PATH; }
