# A precompiled header for a target's C++: `header` is a file of `dir`, which joins the target's
# private include folders. The header is named by its include name, not by its absolute path,
# so that the header CMake generates around it reads the same in every checkout and the compiler
# cache serves the files built on it in another folder (see cmake/ccache_launcher). With clang the
# header carries no timestamp either.
include_guard(GLOBAL)

function(zorkamo_pch_without_timestamp target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

function(zorkamo_precompile_header target dir header)
  target_include_directories(${target} PRIVATE "${dir}")
  target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:\"${header}\">")
  zorkamo_pch_without_timestamp(${target})
endfunction()
