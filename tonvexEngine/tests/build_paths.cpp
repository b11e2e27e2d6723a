// The paths of the libraries this build made, defined for this file alone (CMakeLists.txt).
namespace tonvex::testing {

const char* fake_core_path() { return TONVEX_FAKE_CORE; }
const char* fake_core_no_oov_path() { return TONVEX_FAKE_CORE_NO_OOV; }
const char* tonvex_library_path() { return TONVEX_LIBRARY; }

}  // namespace tonvex::testing
