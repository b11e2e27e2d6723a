// Defined for this file alone (CMakeLists.txt).
const char *zorkamoScreenshotDir() { return ZORKAMO_SCREENSHOT_DIR; }
