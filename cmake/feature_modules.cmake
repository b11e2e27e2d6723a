include_guard(GLOBAL)

# Feature modules of the application. A feature is one folder, app/modules/<name>, whose
# CMakeLists.txt makes one call:
#
#   zorkamo_feature(<name> [URI <Zorkamo.Uri>] [NO_ROUTES] [DEPENDS <targets>...]
#                   [QML_DEPENDENCIES <uris>...])
#
# It makes the static library app_<name> from every .cpp/.h below the folder and, with a URI,
# the QML module of every .qml below it (compiled ahead, loaded when its route first opens). It
# records the module so the application library and every test program import its QML plugin
# and gather its routes without further edits, and turns app/tests/modules/<name>/ into the test
# program <name>_tests that ctest runs.
#
# Routes: unless NO_ROUTES, the module defines them once, beside its controller:
#
#   #include "modules/feature_module.h"
#   #include "<name>_pages.h"          // generated: one QUrl per QML file of the module
#   ZORKAMO_FEATURE_ROUTES(<name>) { return {zf::RouteEntry{Routes::x, <Name>Pages::XPage, ...}}; }
#
# The generated <name>_pages.h spares every qrc path: a QML file Foo/BarPage.qml becomes
# `<Name>Pages::Foo_BarPage`.

set(ZORKAMO_APP_DIR "${CMAKE_CURRENT_LIST_DIR}/../app" CACHE INTERNAL "")

# Compile settings every target of the application's own C++ shares. No precompiled header: one of
# Qt, QCoro and nlohmann/json took 160 MB per target and saved no processor time on a file of the
# application (measured: 10.6 s user + 4.0 s system with it, 12.7 + 1.5 s without, the system time
# being the mapping of the header), and the compiler cache cannot serve files that use one.
# ZORKAMO_APP_PCH=ON brings it back for a comparison. (No unity builds either: files keep their
# own file-local names such as `kTag`, which a unity build would make collide.)
option(ZORKAMO_APP_PCH "Precompiled header for the application's C++" OFF)
# QML ahead of time: bytecode only, or also the bindings and functions compiled to C++. The C++
# of the second is a compile of several seconds per QML file (a quarter of the processor time of a
# cold build of everything, measured); the bytecode is a byte array. The release preset turns
# it on.
option(ZORKAMO_QML_COMPILE_TO_CPP "Compile QML bindings and functions to C++ (else bytecode only)" OFF)
function(zorkamo_app_compile_setup target)
  if(ZORKAMO_APP_PCH)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${ZORKAMO_APP_DIR}/app_pch.h>")
  endif()
  if(NOT ZORKAMO_QML_COMPILE_TO_CPP)
    set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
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
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(zorkamo_test_pch_default OFF)
else()
  set(zorkamo_test_pch_default OFF)
endif()
option(ZORKAMO_TEST_PCH "One precompiled header for the application's test programs" ${zorkamo_test_pch_default})
function(zorkamo_test_pch)
  if(TARGET zorkamo_test_pch)
    return()
  endif()
  set(dir "${ZORKAMO_APP_DIR}/../testing/feature")
  add_library(zorkamo_test_pch OBJECT "${dir}/test_pch.cpp")
  target_link_libraries(zorkamo_test_pch PRIVATE zorkamo_app_all zorkamo_feature_test zorkamo_test_harness)
  zorkamo_app_compile_setup(zorkamo_test_pch)
  target_precompile_headers(zorkamo_test_pch PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${dir}/test_pch.h>")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # No timestamps in the header, so that the compiler cache serves it and the files built on it
    # in another checkout too.
    target_compile_options(zorkamo_test_pch PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# A test program of the application: every .cpp below the FOLDERS, the application's code as the
# one shared library zorkamo_app_all (every feature's QML plugin and routes, linked once for all
# programs), the LIBS, the feature fixture and the Qt test main. Its cases are listed in ctest one
# by one as "<label>/<Suite>.<Case>" with the label `label` (`ctest -L dictionary` runs one feature).
function(zorkamo_app_test name label)
  cmake_parse_arguments(T "" "" "FOLDERS;LIBS" ${ARGN})
  set(sources "")
  foreach(folder IN LISTS T_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zorkamo_app_all zorkamo_feature_test zorkamo_test_harness)
  zorkamo_app_compile_setup(${name})
  if(ZORKAMO_TEST_PCH AND NOT T_LIBS)
    zorkamo_test_pch()
    target_precompile_headers(${name} REUSE_FROM zorkamo_test_pch)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  add_dependencies(${name} zorkamo_frameworkplugin)
  gtest_discover_tests(${name} TEST_PREFIX "${label}/" PROPERTIES LABELS ${label}
    ENVIRONMENT QT_QPA_PLATFORM=offscreen DISCOVERY_TIMEOUT 60)
endfunction()

# The application's code once for every test program and benchmark: a shared library holding the
# whole of each application archive (a test may use a class the application itself never
# reaches), the QML plugins and the route table. Consumers see the headers, definitions and
# outside libraries of those archives, never the archives themselves, so no program carries a
# second copy of a singleton or of a static registration.
function(zorkamo_test_library)
  get_property(feature_targets GLOBAL PROPERTY ZORKAMO_FEATURE_TARGETS)
  set(archives app_core app_widgets ${feature_targets} app_root)
  add_library(zorkamo_app_all SHARED "${ZORKAMO_APP_DIR}/app_library.cpp")
  set_target_properties(zorkamo_app_all PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ZORKAMO_BIN_DIR}")
  set(whole "")
  set(outside "")
  foreach(archive IN LISTS archives)
    list(APPEND whole "$<TARGET_FILE:${archive}>")
    target_include_directories(zorkamo_app_all PUBLIC
      "$<TARGET_PROPERTY:${archive},INTERFACE_INCLUDE_DIRECTORIES>")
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

function(zorkamo_feature name)
  cmake_parse_arguments(F "NO_ROUTES" "URI" "DEPENDS;QML_DEPENDENCIES" ${ARGN})
  set(target app_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.qml)

  string(MAKE_C_IDENTIFIER "${name}" ident)
  string(REPLACE "_" ";" words "${name}")
  set(camel "")
  foreach(word IN LISTS words)
    string(SUBSTRING "${word}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(APPEND camel "${first}${rest}")
  endforeach()

  qt_add_library(${target} STATIC)
  if(F_URI)
    qt_add_qml_module(${target}
      URI ${F_URI}
      VERSION 1.0
      DEPENDENCIES QtQuick Zorkamo.Framework Zorkamo.Widgets ${F_QML_DEPENDENCIES}
      QML_FILES ${qml_files}
      SOURCES ${sources})
    zorkamo_record_qml_plugin(${target} ${F_URI})
  else()
    target_sources(${target} PRIVATE ${sources})
  endif()
  zorkamo_page_list(${target} ${name} ${camel} "${F_URI}" ${qml_files})
  target_link_libraries(${target} PUBLIC app_core app_widgets ${F_DEPENDS})
  zorkamo_app_compile_setup(${target})

  set_property(GLOBAL APPEND PROPERTY ZORKAMO_FEATURE_TARGETS ${target})
  if(NOT F_NO_ROUTES)
    set_property(GLOBAL APPEND PROPERTY ZORKAMO_FEATURE_ROUTES ${ident})
  endif()

  if(ZORKAMO_BUILD_TESTS)
    zorkamo_app_test(${name}_tests ${name} FOLDERS "${ZORKAMO_APP_DIR}/tests/modules/${name}")
  endif()
endfunction()

# After every feature folder: the generated import of every QML plugin and the list of every
# feature's routes, in the object library app_features that the application library and the test
# programs link.
function(zorkamo_finish_features)
  get_property(plugin_targets GLOBAL PROPERTY ZORKAMO_QML_PLUGIN_TARGETS)
  get_property(plugin_classes GLOBAL PROPERTY ZORKAMO_QML_PLUGIN_CLASSES)
  get_property(feature_targets GLOBAL PROPERTY ZORKAMO_FEATURE_TARGETS)
  get_property(feature_routes GLOBAL PROPERTY ZORKAMO_FEATURE_ROUTES)
  set(imports "")
  foreach(class IN LISTS plugin_classes)
    string(APPEND imports "Q_IMPORT_QML_PLUGIN(${class})\n")
  endforeach()
  set(declarations "")
  set(entries "")
  foreach(feature IN LISTS feature_routes)
    string(APPEND declarations "ZORKAMO_FEATURE_ROUTES(${feature});\n")
    string(APPEND entries "        {\"${feature}\", &zorkamoFeatureRoutes_${feature}},\n")
  endforeach()
  set(output "${CMAKE_CURRENT_BINARY_DIR}/generated/app_features.cpp")
  file(CONFIGURE OUTPUT "${output}" CONTENT
"// Generated by zorkamo_finish_features(): every QML module of the application and the routes of
// every feature module.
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
  target_link_libraries(app_features PUBLIC ${feature_targets} ${plugin_targets} app_core)
endfunction()
