// Defined for this file alone (CMakeLists.txt).
const char *zorkamoClientPath() { return ZORKAMO_CLIENT_PATH; }
const char *minimalWindowPath() { return MINIMAL_WINDOW_PATH; }
const char *zorkamoBackendPath() { return ZORKAMO_BACKEND_PATH; }
