include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/precompiled_header.cmake)

# What the native libraries (no Qt, C interface) and their tests share: hidden symbols, position-
# independent code, and the sanitizer flags of the `sanitize` preset.
# ASan and UBSan (undefined behaviour fatal) when ZORKAMO_SANITIZE is on. The flags live inside
# the functions: the guard above includes this file once, so a variable set here would reach only
# the first including directory.
function(zorkamo_sanitizer_flags compile_out link_out)
  set(flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  set(link ${flags})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang puts its sanitizer runtime into executables only, and the libraries link with no
    # undefined symbols: so everything takes the runtime's shared library (one runtime in a
    # process), found beside the compiler.
    # Asked of the compiler once a tree (a cache entry reaches every folder).
    if(NOT DEFINED CACHE{ZORKAMO_SANITIZER_RUNTIME_DIR})
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so
                      OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
      get_filename_component(runtime_dir "${runtime}" DIRECTORY)
      set(ZORKAMO_SANITIZER_RUNTIME_DIR "${runtime_dir}" CACHE INTERNAL "Where clang's shared sanitizer runtime is")
    endif()
    list(APPEND link -shared-libsan "LINKER:-rpath,${ZORKAMO_SANITIZER_RUNTIME_DIR}")
  endif()
  set(${compile_out} ${flags} PARENT_SCOPE)
  set(${link_out} ${link} PARENT_SCOPE)
endfunction()

function(zorkamo_sanitize target)
  if(ZORKAMO_SANITIZE)
    zorkamo_sanitizer_flags(compile link)
    target_compile_options(${target} PRIVATE ${compile})
    target_link_options(${target} PRIVATE ${link})
  endif()
endfunction()

# Every target made in the calling folder and below it (the Qt side of the `sanitize` preset: the
# framework, the application, the host, the stand-ins and the test programs).
function(zorkamo_sanitize_folder)
  if(ZORKAMO_SANITIZE)
    zorkamo_sanitizer_flags(compile link)
    # Without UBSan's check of calls through function pointers of another type: clang 14 cannot
    # emit its prologue data for some of the framework's functions ("Cannot represent a
    # difference across sections"), so the framework does not compile with it.
    add_compile_options(${compile} -fno-sanitize=function)
    add_link_options(${link})
  endif()
endfunction()

# The test properties of a test program of the application or the host under the sanitizers:
# its cases end without the leak check. A case ends with the work of its last steps still
# suspended (coroutines waiting on the test clock, which stops with the fixture, on the event
# loop's next turn or on replies the fixture's services never send), and those frames, never
# resumed, are all LeakSanitizer finds at the exit. Every other check of ASan and UBSan stays; the
# native libraries' and the framework's tests keep the leak check.
function(zorkamo_sanitizer_test_properties out)
  set(properties "")
  if(ZORKAMO_SANITIZE)
    set(properties ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  set(${out} ${properties} PARENT_SCOPE)
endfunction()

# A target of a native library: only what the version script or an explicit attribute exports
# is visible.
function(zorkamo_native_target target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
  zorkamo_sanitize(${target})
endfunction()

# Precompiled headers of the native code (cmake/pch/native_pch.h): Boost.Asio and Beast, which most of
# the networking sources and their tests include, cost a third of such a file's compile time when
# parsed anew. A test program's header (cmake/pch/native_test_pch.h) adds GoogleTest.
function(zorkamo_native_pch target)
  cmake_parse_arguments(P "TESTS" "" "" ${ARGN})
  if(P_TESTS)
    set(header native_test_pch.h)
  else()
    set(header native_pch.h)
  endif()
  zorkamo_precompile_header(${target} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch" ${header})
endfunction()
