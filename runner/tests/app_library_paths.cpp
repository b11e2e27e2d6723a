// Defined for this file alone (CMakeLists.txt).
const char *zorkamoAppLibraryPath() { return ZORKAMO_APP_LIBRARY_PATH; }
const char *zorkamoModelArchivePath() { return ZORKAMO_MODEL_ARCHIVE_PATH; }
const char *zorkamoMediaPath() { return ZORKAMO_MEDIA_PATH; }
