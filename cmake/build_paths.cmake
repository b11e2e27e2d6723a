# zorkamo_build_path_source(<file> <NAME="value">...): <file>, a source of the calling folder,
# answers paths of this checkout or its build (a program a test starts, the source folder) from
# these definitions, set on it alone. On any other file's command line such a path would keep the
# compiler cache from serving a checkout in another folder; so the file stays out of the unity
# batches and the precompiled header, and holds nothing but the functions that return the paths.
function(zorkamo_build_path_source file)
  set_source_files_properties(${file} PROPERTIES COMPILE_DEFINITIONS "${ARGN}"
    SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()
