// Defined for this file alone (CMakeLists.txt).
const char *zorkamoClientPath() { return ZORKAMO_CLIENT_PATH; }
