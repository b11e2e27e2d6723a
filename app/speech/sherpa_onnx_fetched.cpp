// Defined for this file alone (app/CMakeLists.txt).
const char *zorkamoFetchedSherpaOnnxLibrary() { return ZORKAMO_SHERPA_ONNX_LIB; }
