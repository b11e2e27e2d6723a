include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/precompiled_header.cmake)

# Feature modules of the application. A feature is one folder, app/modules/<name>, whose
# CMakeLists.txt makes one call:
#
#   zorkamo_feature(<name> [DEPENDS <modules>...] [DATA <files or globs>...]
#                   [QML_DEPENDENCIES <outside uris>...])
#
# or, for a module of the shared tier that other modules use and that has no pages (see
# zorkamo_library below), zorkamo_library(<name> ...) with the same arguments.
#
# It makes the static library app_<name> from every .cpp/.h below the folder and, when the folder
# holds QML files, the QML module Zorkamo.<Name> of every .qml below it (compiled ahead, loaded
# when its route first opens). DEPENDS names the modules it uses (`favorites`, or `app_favorites`):
# it links their libraries and declares their QML modules. DATA files become resources read as
# ":/<name>/<path in the folder>". Every folder holding a header is on the module's private include
# path (the generated QML type registrations include headers by their bare names). The module is
# recorded so the application library and every test program import its QML plugin and gather
# its routes and steps without further edits, and app/tests/modules/<name>/ becomes the test
# program <name>_tests that ctest runs. (URI and NO_ROUTES are still accepted: the URI must be the
# derived one, and routes follow the file below.)
#
# Routes: a module with pages names them in route_names.txt in its folder, one a line,
# "<name> <path> [builder]" (the builder only for a path that ends in a parameter, ":id"). The
# build makes of every module's names the C++ constants `Routes::<name>` (config/app_routes.h) and
# the QML singleton `Routes`. The module defines its routes once, beside its controller:
#
#   #include "modules/feature_module.h"
#   #include "<name>_pages.h"          // generated: one QUrl per QML file of the module
#   ZORKAMO_FEATURE_ROUTES(<name>) { return {zf::RouteEntry{Routes::x, <Name>Pages::XPage, ...}}; }
#
# The generated <name>_pages.h spares every qrc path: a QML file Foo/BarPage.qml becomes
# `<Name>Pages::Foo_BarPage`.
#
# Steps: a module that acts at start-up, sign-in or sign-out defines them in <name>_steps.cpp:
#
#   ZORKAMO_FEATURE_STEPS(<name>) { return {.startUp = [] { ... }}; }   // base/feature_steps.h
#
# A definition the generated list does not know (routes without route_names.txt, steps outside
# <name>_steps.cpp) fails to link, so no route or step is silently left out.

cmake_path(SET zorkamo_app_dir NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../app")
set(ZORKAMO_APP_DIR "${zorkamo_app_dir}" CACHE INTERNAL "")

# Layers. The code of app/ names a header by its path inside app/ ("base/http_utils.h",
# "modules/favorites/favorite_word_api.h"). A library of the application does not show app/ as a
# whole: it shows a folder of the build tree that holds a link to each of its own headers under
# that same path and nothing else (its header view), so a file sees its own library's headers and
# those of what its library links, and an include of a higher layer, or of a module that is not
# among its DEPENDS, fails to compile. `files` are paths inside app/; SCOPE is PUBLIC, or INTERFACE
# for a library without sources. LINKS names the application libraries the library links (for the
# layer check, app/tests/base/layers_test.cpp, which reads the map zorkamo_write_layer_map writes).
function(zorkamo_header_view target scope)
  cmake_parse_arguments(V "" "" "FILES;LINKS" ${ARGN})
  set(view "${CMAKE_BINARY_DIR}/app/include/${target}")
  file(REMOVE_RECURSE "${view}")
  file(MAKE_DIRECTORY "${view}")
  foreach(file IN LISTS V_FILES)
    set_property(GLOBAL APPEND PROPERTY ZORKAMO_LAYER_FILES "${file} ${target}")
    if(file MATCHES "\\.h$")
      get_filename_component(dir "${view}/${file}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(CREATE_LINK "${ZORKAMO_APP_DIR}/${file}" "${view}/${file}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} "$<BUILD_INTERFACE:${view}>")
  set_property(GLOBAL APPEND PROPERTY ZORKAMO_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY ZORKAMO_LAYER_${target}_LINKS ${V_LINKS})
endfunction()

# Qt puts the folder of a QML module's target on its include path (for the type registrations it
# generates); for the libraries made in app/ itself that folder is all of app/, which would show
# them every header. Their type registrations find the headers through their own view.
function(zorkamo_hide_source_dir target)
  get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(REMOVE_ITEM dirs "${source_dir}")
  set_target_properties(${target} PROPERTIES INCLUDE_DIRECTORIES "${dirs}")
endfunction()

# Writes the map the layer check reads: "link <library> <the libraries it links>..." for each
# library of the application, "tier <library> feature|library" for each module (zorkamo_feature,
# zorkamo_library), and "file <path inside app/> <library>" for each of their files.
function(zorkamo_write_layer_map output)
  get_property(targets GLOBAL PROPERTY ZORKAMO_LAYER_TARGETS)
  get_property(files GLOBAL PROPERTY ZORKAMO_LAYER_FILES)
  set(lines "")
  foreach(target IN LISTS targets)
    get_property(links GLOBAL PROPERTY ZORKAMO_LAYER_${target}_LINKS)
    list(JOIN links " " links)
    string(APPEND lines "link ${target} ${links}\n")
    get_property(tier GLOBAL PROPERTY ZORKAMO_LAYER_${target}_TIER)
    if(tier)
      string(APPEND lines "tier ${target} ${tier}\n")
    endif()
  endforeach()
  foreach(file IN LISTS files)
    string(APPEND lines "file ${file}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${output}" CONTENT "${lines}" @ONLY)
endfunction()

# The precompiled header's folder: app_pch.h alone, so that joining a target's include path shows
# it nothing else.
set(ZORKAMO_APP_PCH_DIR "${CMAKE_BINARY_DIR}/app/include/pch")
file(MAKE_DIRECTORY "${ZORKAMO_APP_PCH_DIR}")
file(CREATE_LINK "${ZORKAMO_APP_DIR}/app_pch.h" "${ZORKAMO_APP_PCH_DIR}/app_pch.h" SYMBOLIC)

# Compile settings every target of the application's own C++ shares.
#
# Precompiled header (app_pch.h: Qt core, QCoro, nlohmann/json), with clang: it takes about a
# third off an application file. It is built once, by zorkamo_app_pch below, and every application
# library reuses it (one header build of about 14 s of processor time in place of one per target). With
# gcc it stays off: there it took 160 MB per target and saved no processor time (10.6 s user +
# 4.0 s system with it, 12.7 + 1.5 s without, the system time being the mapping of the header).
# The header carries no timestamp, so the compiler cache serves it and the files built on it in
# another checkout too. Test programs share their own header (below).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(zorkamo_pch_default ON)
else()
  set(zorkamo_pch_default OFF)
endif()
# (The same default serves ZORKAMO_TEST_PCH below.)
option(ZORKAMO_APP_PCH "Precompiled header for the application's C++" ${zorkamo_pch_default})
# QML ahead of time: bytecode only, or also the bindings and functions compiled to C++. The C++
# of the second is a compile of several seconds per QML file (a quarter of the processor time of a
# cold build of everything, measured); the bytecode is a byte array. The release preset turns
# it on.
option(ZORKAMO_QML_COMPILE_TO_CPP "Compile QML bindings and functions to C++ (else bytecode only)" OFF)
# The one build of app_pch.h that every application library reuses (REUSE_FROM). Clang takes a
# header built with fewer definitions than the file that uses it (each target adds those of its own
# Qt modules and settings), but none with a different value, and none built for other code (the
# libraries are all position-independent, and so is this header; the test programs, executables,
# have their own). So the header sees only what app_base, the lowest layer, shows every target above
# it: its public libraries, read when app_base is set up, the first target to take the header.
function(zorkamo_app_pch)
  if(TARGET zorkamo_app_pch)
    return()
  endif()
  get_target_property(libs app_base INTERFACE_LINK_LIBRARIES)
  set(usable "")
  foreach(lib IN LISTS libs)
    if(lib AND NOT lib MATCHES "^\\$<" AND NOT lib MATCHES "^app_")
      list(APPEND usable ${lib})
    endif()
  endforeach()
  add_library(zorkamo_app_pch OBJECT "${ZORKAMO_APP_DIR}/app_pch.cpp")
  set_target_properties(zorkamo_app_pch PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
  target_link_libraries(zorkamo_app_pch PRIVATE ${usable})
  target_compile_definitions(zorkamo_app_pch PRIVATE "$<TARGET_PROPERTY:app_base,INTERFACE_COMPILE_DEFINITIONS>")
  target_compile_options(zorkamo_app_pch PRIVATE "$<TARGET_PROPERTY:app_base,INTERFACE_COMPILE_OPTIONS>")
  zorkamo_precompile_header(zorkamo_app_pch "${ZORKAMO_APP_PCH_DIR}" app_pch.h)
endfunction()

# NO_PCH: the target takes another precompiled header (the test programs).
function(zorkamo_app_compile_setup target)
  cmake_parse_arguments(S "NO_PCH" "" "" ${ARGN})
  if(ZORKAMO_APP_PCH AND NOT S_NO_PCH)
    zorkamo_app_pch()
    target_include_directories(${target} PRIVATE "${ZORKAMO_APP_PCH_DIR}")
    target_precompile_headers(${target} REUSE_FROM zorkamo_app_pch)
    # The targets Qt makes beside a QML module's library (its plugin, the plugin's import and the
    # loader of its compiled QML) take it too: each is a small file that otherwise parses Qt Core's
    # headers alone, several seconds in C++20 (as long as a whole application file on the header).
    foreach(companion ${target}plugin ${target}plugin_init ${target}_qmlcache)
      if(TARGET ${companion})
        target_precompile_headers(${companion} REUSE_FROM zorkamo_app_pch)
      endif()
    endforeach()
  endif()
  if(NOT ZORKAMO_QML_COMPILE_TO_CPP)
    set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  endif()
  # In a unity batch every file keeps its own log tag `kTag` and log helper `log`: while the file
  # is read, each name stands for one made of the file's batch id, and it is free again after it.
  # (So no header of the application names anything `kTag` or `log`, and the standard headers
  # that call std::log are read before the first file.)
  if(ZORKAMO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD_CODE_BEFORE_INCLUDE [[
#include <cmath>
#include <random>
#define ZORKAMO_UNITY_JOIN_(a, b) a##b
#define ZORKAMO_UNITY_JOIN(a, b) ZORKAMO_UNITY_JOIN_(a, b)
#define kTag ZORKAMO_UNITY_JOIN(kTag_, ZORKAMO_UNITY_FILE_ID)
#define log ZORKAMO_UNITY_JOIN(log_, ZORKAMO_UNITY_FILE_ID)]]
      UNITY_BUILD_CODE_AFTER_INCLUDE [[
#undef kTag
#undef log]])
  endif()
endfunction()

# Records a QML module (its plugin target and the plugin class Qt generates for its URI).
function(zorkamo_record_qml_plugin target uri)
  string(REPLACE "." "_" plugin_class "${uri}")
  set_property(GLOBAL APPEND PROPERTY ZORKAMO_QML_PLUGIN_TARGETS ${target}plugin)
  set_property(GLOBAL APPEND PROPERTY ZORKAMO_QML_PLUGIN_CLASSES ${plugin_class}Plugin)
endfunction()

# One precompiled header for every test program: gtest, Qt Test and Quick, the feature fixture,
# nlohmann/json and the coroutine machinery, which each test file otherwise parses again (with
# clang this takes about 40 % off a test file's compile, for one header build of the same cost).
# The test programs share their compile flags, so they reuse the one header built here. A file
# with definitions of its own (COMPILE_DEFINITIONS) sets SKIP_PRECOMPILE_HEADERS.
option(ZORKAMO_TEST_PCH "One precompiled header for the application's test programs" ${zorkamo_pch_default})
function(zorkamo_test_pch)
  if(TARGET zorkamo_test_pch)
    return()
  endif()
  set(dir "${ZORKAMO_APP_DIR}/../testing/feature")
  add_library(zorkamo_test_pch OBJECT "${dir}/test_pch.cpp")
  target_link_libraries(zorkamo_test_pch PRIVATE zorkamo_app_all zorkamo_feature_test zorkamo_test_harness)
  zorkamo_app_compile_setup(zorkamo_test_pch NO_PCH)
  zorkamo_precompile_header(zorkamo_test_pch "${dir}" test_pch.h)
endfunction()

# A test program of the application: every .cpp below the FOLDERS, the application's code as the
# one shared library zorkamo_app_all (every feature's QML plugin and routes, linked once for all
# programs), the LIBS, the feature fixture and the Qt test main. Its cases are listed in ctest one
# by one as "<label>/<Suite>.<Case>" with the label `label` (`ctest -L dictionary` runs one feature).
#
# The call only records the program; app/tests makes every recorded program (zorkamo_make_app_tests),
# so that all of them share one folder and with it the same compile flags (Qt Test defines the
# folder of its target), which lets them share one precompiled header.
function(zorkamo_app_test name label)
  cmake_parse_arguments(T "" "" "FOLDERS;LIBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ZORKAMO_APP_TESTS ${name})
  set_property(GLOBAL PROPERTY ZORKAMO_APP_TEST_${name}_LABEL ${label})
  set_property(GLOBAL PROPERTY ZORKAMO_APP_TEST_${name}_FOLDERS ${T_FOLDERS})
  # Appended: another module may have named libraries for this program before it was recorded.
  set_property(GLOBAL APPEND PROPERTY ZORKAMO_APP_TEST_${name}_LIBS ${T_LIBS})
endfunction()

# More libraries for the test program `name` (recorded by zorkamo_app_test), such as a Qt module
# only the tests link: zorkamo_app_test_libs(dictionary_tests zorkamo_web_engine_setup).
function(zorkamo_app_test_libs name)
  set_property(GLOBAL APPEND PROPERTY ZORKAMO_APP_TEST_${name}_LIBS ${ARGN})
endfunction()

# Makes every test program recorded by zorkamo_app_test(), in the calling folder.
function(zorkamo_make_app_tests)
  get_property(names GLOBAL PROPERTY ZORKAMO_APP_TESTS)
  foreach(name IN LISTS names)
    get_property(label GLOBAL PROPERTY ZORKAMO_APP_TEST_${name}_LABEL)
    get_property(folders GLOBAL PROPERTY ZORKAMO_APP_TEST_${name}_FOLDERS)
    get_property(libs GLOBAL PROPERTY ZORKAMO_APP_TEST_${name}_LIBS)
    zorkamo_make_app_test(${name} ${label} "${folders}" "${libs}")
  endforeach()
endfunction()

function(zorkamo_make_app_test name label folders libs)
  set(T_FOLDERS ${folders})
  set(T_LIBS ${libs})
  # A Qt module found in another folder is not visible here: find it again.
  foreach(lib IN LISTS T_LIBS)
    if(lib MATCHES "^Qt6::(.+)$" AND NOT TARGET ${lib})
      find_package(Qt6 REQUIRED COMPONENTS ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(sources "")
  foreach(folder IN LISTS T_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Test programs compile in batches too when ZORKAMO_UNITY_BUILD_TESTS is on.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ZORKAMO_UNITY_BUILD_TESTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zorkamo_app_all zorkamo_feature_test zorkamo_test_harness)
  if(ZORKAMO_TEST_PCH)
    zorkamo_app_compile_setup(${name} NO_PCH)
    zorkamo_test_pch()
    target_precompile_headers(${name} REUSE_FROM zorkamo_test_pch)
    zorkamo_pch_without_timestamp(${name})
  else()
    zorkamo_app_compile_setup(${name})
  endif()
  add_dependencies(${name} zorkamo_frameworkplugin)
  # Under the sanitizers without the leak check (cmake/native_libraries.cmake says why).
  zorkamo_sanitizer_test_properties(sanitizer_properties)
  gtest_discover_tests(${name} TEST_PREFIX "${label}/" PROPERTIES LABELS ${label}
    ENVIRONMENT QT_QPA_PLATFORM=offscreen ${sanitizer_properties} DISCOVERY_TIMEOUT 60)
endfunction()

# The application's code once for every test program and benchmark: a shared library holding the
# whole of each application archive (a test may use a class the application itself never
# reaches), the QML plugins and the route table. Consumers see the headers, definitions and
# outside libraries of those archives, never the archives themselves, so no program carries a
# second copy of a singleton or of a static registration.
function(zorkamo_test_library)
  get_property(feature_targets GLOBAL PROPERTY ZORKAMO_FEATURE_TARGETS)
  set(archives app_base app_speech app_services app_widgets ${feature_targets} app_root)
  add_library(zorkamo_app_all SHARED "${ZORKAMO_APP_DIR}/app_library.cpp")
  set_target_properties(zorkamo_app_all PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ZORKAMO_BIN_DIR}")
  set(whole "")
  set(outside "")
  # The programs built on it see all of app/, not the layers' header views: a test may reach into
  # any layer, and their command lines stay those the compiler cache knows.
  target_include_directories(zorkamo_app_all PUBLIC "${ZORKAMO_APP_DIR}")
  foreach(archive IN LISTS archives)
    list(APPEND whole "$<TARGET_FILE:${archive}>")
    target_include_directories(zorkamo_app_all PUBLIC
      "$<FILTER:$<TARGET_PROPERTY:${archive},INTERFACE_INCLUDE_DIRECTORIES>,EXCLUDE,/app/include/>")
    target_compile_definitions(zorkamo_app_all PUBLIC
      "$<TARGET_PROPERTY:${archive},INTERFACE_COMPILE_DEFINITIONS>")
    get_target_property(libs ${archive} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(lib AND NOT lib MATCHES "^\\$<" AND NOT lib MATCHES "^app_" AND NOT lib MATCHES "plugin$")
        list(APPEND outside ${lib})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES outside)
  # The archives come whole, before everything else on the line; linked again below in the usual
  # way (which also orders the build and relinks on a change), they add nothing further.
  target_link_options(zorkamo_app_all PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
  # Calls between the library's own functions are bound when it is linked, not looked up by the
  # loader in every test process (about 21,000 look-ups per process, most of them the library's
  # own). Only functions: its data stays interposable, so a program's copy of a template static or
  # an inline function's local static is still the one copy both sides use. Qt links itself the
  # same way, which is why it asks for position-independent programs.
  target_link_options(zorkamo_app_all PRIVATE "LINKER:-Bsymbolic-functions")
  target_link_libraries(zorkamo_app_all PRIVATE app_root app_features PUBLIC ${outside})
  add_dependencies(zorkamo_app_all zorkamo_frameworkplugin)
endfunction()

# Generates <name>_pages.h for `target`: namespace <Camel>Pages with one QUrl per QML file (its
# path relative to the calling folder, as a C identifier) holding the file's qrc address.
function(zorkamo_page_list target name camel uri)
  string(REPLACE "." "/" uri_path "${uri}")
  set(pages "")
  foreach(file IN LISTS ARGN)
    string(REGEX REPLACE "\\.qml$" "" page "${file}")
    string(MAKE_C_IDENTIFIER "${page}" page)
    string(APPEND pages "inline const QUrl ${page}{QStringLiteral(\"qrc:/${uri_path}/${file}\")};\n")
  endforeach()
  set(generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/${name}")
  file(CONFIGURE OUTPUT "${generated_dir}/${name}_pages.h" CONTENT
"// Generated by zorkamo_page_list(): the pages of ${name}.
#pragma once

#include <QString>
#include <QUrl>

namespace ${camel}Pages {
${pages}} // namespace ${camel}Pages
")
  target_include_directories(${target} PUBLIC ${generated_dir})
endfunction()

# The module name of a DEPENDS entry (a module name, or its library app_<name>).
function(zorkamo_module_name out entry)
  string(REGEX REPLACE "^app_" "" name "${entry}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The CamelCase form of a module name: custom_wordbook -> CustomWordbook.
function(zorkamo_camel out name)
  string(REPLACE "_" ";" words "${name}")
  set(camel "")
  foreach(word IN LISTS words)
    string(SUBSTRING "${word}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(APPEND camel "${first}${rest}")
  endforeach()
  set(${out} "${camel}" PARENT_SCOPE)
endfunction()

# The QML module URI of the feature module `name`: Zorkamo.<Camel>, empty when its folder holds no
# QML file. Only the folder is read, so a module may depend on one configured after it.
function(zorkamo_module_uri out name)
  file(GLOB_RECURSE qml "${ZORKAMO_APP_DIR}/modules/${name}/*.qml")
  if(NOT qml)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  zorkamo_camel(camel ${name})
  set(${out} "Zorkamo.${camel}" PARENT_SCOPE)
endfunction()

# Reads a route-name file into the global route list: one route a line, "<name> <path>", and for a
# path that ends in a parameter (":id") optionally a third word, the builder that puts a value in
# its place. `owner` names who declares them in the error messages; RESERVED marks names that a
# module may declare again with the same path.
function(zorkamo_read_route_names file owner)
  cmake_parse_arguments(R "RESERVED" "" "" ${ARGN})
  set_property(DIRECTORY "${ZORKAMO_APP_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(STRINGS "${file}" lines)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(LENGTH words count)
    list(GET words 0 route)
    if(count LESS 2 OR count GREATER 3 OR NOT route MATCHES "^[a-z][A-Za-z0-9]*$")
      message(FATAL_ERROR "${file}: \"${line}\" is not \"<name> <path> [builder]\"")
    endif()
    list(GET words 1 path)
    set(builder "")
    if(count EQUAL 3)
      list(GET words 2 builder)
      if(NOT path MATCHES "^[^:]*/:[A-Za-z]+$")
        message(FATAL_ERROR "${file}: the builder ${builder} needs a path that ends in one parameter")
      endif()
    endif()
    get_property(known GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_PATH SET)
    if(known)
      get_property(known_path GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_PATH)
      get_property(known_owner GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_OWNER)
      get_property(known_reserved GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_RESERVED)
      if(NOT (R_RESERVED OR known_reserved) OR NOT known_path STREQUAL path)
        message(FATAL_ERROR "The route ${route} is declared by ${known_owner} (${known_path}) and by ${owner} (${path})")
      endif()
      if(R_RESERVED)
        continue()
      endif()
    else()
      set_property(GLOBAL APPEND PROPERTY ZORKAMO_ROUTE_NAMES ${route})
    endif()
    set_property(GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_PATH "${path}")
    set_property(GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_OWNER "${owner}")
    set_property(GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_RESERVED ${R_RESERVED})
    if(builder)
      set_property(GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_BUILDER "${builder}")
    endif()
  endforeach()
endfunction()

function(zorkamo_feature name)
  zorkamo_module(feature ${name} ${ARGN})
endfunction()

# The shared tier: a module that other modules use and that is no feature of its own (word views,
# the word look-up, sharing), made in the same way as a feature and with the same arguments, but
# without pages: a library folder holds no route_names.txt. Features may depend on libraries;
# a library depends on other libraries, and on a feature only where the layer check's list
# (app/tests/base/library_feature_links_allowed.txt) still names it, a list that only shrinks.
function(zorkamo_library name)
  zorkamo_module(library ${name} ${ARGN})
endfunction()

# zorkamo_feature and zorkamo_library; `kind` is "feature" or "library".
function(zorkamo_module kind name)
  cmake_parse_arguments(F "NO_ROUTES" "URI" "DEPENDS;QML_DEPENDENCIES;DATA" ${ARGN})
  if(F_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zorkamo_${kind}(${name}): unknown arguments ${F_UNPARSED_ARGUMENTS}")
  endif()
  set(target app_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml)
  file(GLOB route_names CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/route_names.txt)
  if(kind STREQUAL "library" AND route_names)
    message(FATAL_ERROR "zorkamo_library(${name}): a library has no pages; its folder holds route_names.txt")
  endif()
  set_property(GLOBAL PROPERTY ZORKAMO_LAYER_${target}_TIER ${kind})

  string(MAKE_C_IDENTIFIER "${name}" ident)
  zorkamo_camel(camel ${name})
  zorkamo_module_uri(uri ${name})
  if(F_URI AND NOT F_URI STREQUAL uri)
    message(FATAL_ERROR "zorkamo_${kind}(${name}): the QML module of this folder is \"${uri}\", not ${F_URI}")
  endif()

  # What the module uses: the libraries of the modules it names and their QML modules.
  set(link_targets "")
  set(qml_dependencies ${F_QML_DEPENDENCIES})
  foreach(entry IN LISTS F_DEPENDS)
    zorkamo_module_name(dependency ${entry})
    list(APPEND link_targets app_${dependency})
    zorkamo_module_uri(dependency_uri ${dependency})
    if(dependency_uri)
      list(APPEND qml_dependencies ${dependency_uri})
    endif()
  endforeach()

  qt_add_library(${target} STATIC)
  if(uri)
    qt_add_qml_module(${target}
      URI ${uri}
      VERSION 1.0
      DEPENDENCIES QtQuick Zorkamo.Framework Zorkamo.Widgets ${qml_dependencies}
      QML_FILES ${qml_files}
      SOURCES ${sources})
    zorkamo_record_qml_plugin(${target} ${uri})
  else()
    target_sources(${target} PRIVATE ${sources})
  endif()
  # The generated type registrations include every registered header by its bare file name.
  set(header_dirs "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}/${source}" DIRECTORY)
      list(APPEND header_dirs "${dir}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  target_include_directories(${target} PRIVATE ${header_dirs})
  # Data files, read as :/<name>/<path inside the module folder>.
  if(F_DATA)
    set(data_files "")
    foreach(pattern IN LISTS F_DATA)
      file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${pattern})
      if(NOT found)
        message(FATAL_ERROR "zorkamo_${kind}(${name}): no data file matches ${pattern}")
      endif()
      list(APPEND data_files ${found})
    endforeach()
    qt_add_resources(${target} ${ident}_data PREFIX /${name} FILES ${data_files})
  endif()
  zorkamo_page_list(${target} ${name} ${camel} "${uri}" ${qml_files})
  # It sees its own headers, the layers below and the modules it names (and theirs), no others.
  list(TRANSFORM sources PREPEND "modules/${name}/" OUTPUT_VARIABLE module_files)
  zorkamo_header_view(${target} PUBLIC FILES ${module_files} LINKS app_widgets app_module_api ${link_targets})
  target_link_libraries(${target} PUBLIC app_widgets app_module_api ${link_targets})
  zorkamo_app_compile_setup(${target})

  set_property(GLOBAL APPEND PROPERTY ZORKAMO_FEATURE_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY ZORKAMO_FEATURE_NAMES ${ident})
  if(route_names)
    zorkamo_read_route_names(${route_names} "the module ${name}")
    set_property(GLOBAL PROPERTY ZORKAMO_FEATURE_${ident}_ROUTES ON)
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_steps.cpp)
    set_property(GLOBAL PROPERTY ZORKAMO_FEATURE_${ident}_STEPS ON)
  endif()

  if(ZORKAMO_BUILD_TESTS)
    zorkamo_app_test(${name}_tests ${name} FOLDERS "${ZORKAMO_APP_DIR}/tests/modules/${name}")
  endif()
endfunction()

# Generates the route names of every module (and of the root and the reserved list) for C++, as
# the constants of namespace Routes in app_route_names.h, and for QML, as the properties of
# RouteNames (route_names.h), the `Routes` singleton of Zorkamo.Widgets.
function(zorkamo_route_names target)
  get_property(routes GLOBAL PROPERTY ZORKAMO_ROUTE_NAMES)
  set(constants "")
  set(builders "")
  set(properties "")
  set(getters "")
  set(invokables "")
  foreach(route IN LISTS routes)
    get_property(path GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_PATH)
    get_property(builder GLOBAL PROPERTY ZORKAMO_ROUTE_${route}_BUILDER)
    string(APPEND constants "inline const QString ${route} = QStringLiteral(\"${path}\");\n")
    string(APPEND properties "    Q_PROPERTY(QString ${route} READ ${route} CONSTANT)\n")
    string(APPEND getters "    static QString ${route}() { return Routes::${route}; }\n")
    if(builder)
      string(REGEX REPLACE ":[A-Za-z]+$" "" prefix "${path}")
      string(APPEND builders "inline QString ${builder}(const QString &value) { return QStringLiteral(\"${prefix}\") + value; }\n")
      string(APPEND invokables "    Q_INVOKABLE static QString ${builder}(const QString &value) { return Routes::${builder}(value); }\n")
    endif()
  endforeach()
  set(generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/routes")
  file(CONFIGURE OUTPUT "${generated_dir}/app_route_names.h" CONTENT
"// Generated by zorkamo_route_names() from the route_names.txt files: every route name.
#pragma once

#include <QString>

namespace Routes {

${constants}
// A parameterised route with its value in place of the parameter, unchanged and not encoded.
${builders}
} // namespace Routes
")
  file(CONFIGURE OUTPUT "${generated_dir}/route_names.h" CONTENT
"// Generated by zorkamo_route_names() from the route_names.txt files: the route names for QML.
#pragma once

#include \"config/app_routes.h\"
#include \"config/route_builders.h\"

#include <QString>

// `Routes` in QML: pages navigate with `Router.to(Routes.dictionary)` and never spell a route.
class RouteNames : public RouteBuilders
{
    Q_OBJECT
${properties}
public:
    using RouteBuilders::RouteBuilders;

${getters}
${invokables}};
")
  target_include_directories(${target} PUBLIC "${generated_dir}")
  target_sources(${target} PRIVATE "${generated_dir}/app_route_names.h" "${generated_dir}/route_names.h")
endfunction()

# After every feature folder: the generated import of every QML plugin, the list of every feature
# module with its routes and steps, in the object library app_features that the application
# library and the test programs link, and the route names (see zorkamo_route_names) in `names_target`.
function(zorkamo_finish_features names_target)
  zorkamo_read_route_names("${ZORKAMO_APP_DIR}/config/reserved_route_names.txt" "the reserved list" RESERVED)
  get_property(plugin_targets GLOBAL PROPERTY ZORKAMO_QML_PLUGIN_TARGETS)
  get_property(plugin_classes GLOBAL PROPERTY ZORKAMO_QML_PLUGIN_CLASSES)
  get_property(feature_targets GLOBAL PROPERTY ZORKAMO_FEATURE_TARGETS)
  get_property(features GLOBAL PROPERTY ZORKAMO_FEATURE_NAMES)
  set(imports "")
  foreach(class IN LISTS plugin_classes)
    string(APPEND imports "Q_IMPORT_QML_PLUGIN(${class})\n")
  endforeach()
  set(declarations "")
  set(entries "")
  foreach(feature IN LISTS features)
    get_property(has_routes GLOBAL PROPERTY ZORKAMO_FEATURE_${feature}_ROUTES)
    get_property(has_steps GLOBAL PROPERTY ZORKAMO_FEATURE_${feature}_STEPS)
    set(routes nullptr)
    set(steps nullptr)
    if(has_routes)
      string(APPEND declarations "ZORKAMO_FEATURE_ROUTES(${feature});\nextern const char zorkamoFeatureRoutesListed_${feature} = 0;\n")
      set(routes "&zorkamoFeatureRoutes_${feature}")
    endif()
    if(has_steps)
      string(APPEND declarations "ZORKAMO_FEATURE_STEPS(${feature});\nextern const char zorkamoFeatureStepsListed_${feature} = 0;\n")
      set(steps "&zorkamoFeatureSteps_${feature}")
    endif()
    string(APPEND entries "        {\"${feature}\", ${routes}, ${steps}},\n")
  endforeach()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/generated/app_features.cpp")
  file(CONFIGURE OUTPUT "${output}" CONTENT
"// Generated by zorkamo_finish_features(): every QML module of the application and every feature
// module with its routes and steps.
#include \"modules/feature_module.h\"

#include <QtQml/qqmlextensionplugin.h>

${imports}
${declarations}
const std::vector<FeatureModule> &FeatureModule::all()
{
    static const std::vector<FeatureModule> modules{
${entries}    };
    return modules;
}
")
  target_sources(app_features PRIVATE "${output}")
  target_link_libraries(app_features PUBLIC ${feature_targets} ${plugin_targets} app_module_api)
  zorkamo_route_names(${names_target})
endfunction()

# Runs the cases `filter` of the test program `name` once more with the JavaScript heap collected
# at every allocation (QV4_MM_AGGRESSIVE_GC), which turns a list model or object the collector may
# take while a view still builds over it into a certain failure. The ctest is `<label>/aggressive_gc`,
# labelled with the program's label and `aggressive_gc`. Call it after zorkamo_make_app_tests().
function(zorkamo_aggressive_gc_test name filter)
  get_property(label GLOBAL PROPERTY ZORKAMO_APP_TEST_${name}_LABEL)
  if(NOT TARGET ${name})
    return()
  endif()
  add_test(NAME ${label}/aggressive_gc COMMAND ${name} --gtest_filter=${filter} --gtest_brief=1)
  set_tests_properties(${label}/aggressive_gc PROPERTIES LABELS "${label};aggressive_gc" TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV4_MM_AGGRESSIVE_GC=1")
endfunction()
