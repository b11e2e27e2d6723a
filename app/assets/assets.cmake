# The asset bundle: pictures and fonts read as Qt resources under ":/lib/assets/" (the paths the
# code names, "lib/assets/images/app_logo_4x.jpg" and so on).
#
# The pictures are our own drawings and live here. The two script fonts are fetched by
# scripts/setup into ZORKAMO_FONTS_DIR (with their licences, checked against recorded digests);
# when they are not there the build goes on without them and the application falls back to its
# default faces.
set(ZORKAMO_FONTS_DIR "${CMAKE_SOURCE_DIR}/.cache/fonts" CACHE PATH "Folder holding the bundled script fonts")

file(GLOB_RECURSE zorkamo_asset_pictures CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/images/* ${CMAKE_CURRENT_LIST_DIR}/img/* ${CMAKE_CURRENT_LIST_DIR}/beijing/*)
qt_add_resources(app_base "zorkamo_assets" PREFIX "/lib/assets" BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${zorkamo_asset_pictures})

set(zorkamo_fonts "")
foreach(family MarckScript GreatVibes)
  foreach(file ${family}-Regular.ttf ${family}-OFL.txt)
    if(EXISTS "${ZORKAMO_FONTS_DIR}/${file}")
      list(APPEND zorkamo_fonts "${ZORKAMO_FONTS_DIR}/${file}")
      set_source_files_properties("${ZORKAMO_FONTS_DIR}/${file}" PROPERTIES QT_RESOURCE_ALIAS "fonts/${file}")
    endif()
  endforeach()
endforeach()
if(zorkamo_fonts)
  qt_add_resources(app_base "zorkamo_fonts" PREFIX "/lib/assets" FILES ${zorkamo_fonts})
else()
  message(STATUS "Script fonts not found in ${ZORKAMO_FONTS_DIR} (scripts/setup fetches them); building without them")
endif()

# The machine recordings of the alphabet and pronunciation courses (recordings/recordings.txt: one
# asset path and its text a line) are made at build time: espeak-ng's Russian voice reads each
# text and LAME encodes it (recordings/make_recordings.cpp). One command makes them all into the
# build tree, again only when the list or the maker changes; none is kept in the sources. Without
# espeak-ng the build goes on without them and the courses fall back to the speech engines.
find_program(ZORKAMO_ESPEAK_NG espeak-ng)
if(ZORKAMO_ESPEAK_NG)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(RECORDINGS_LAME REQUIRED IMPORTED_TARGET lame)
  add_executable(zorkamo_make_recordings ${CMAKE_CURRENT_LIST_DIR}/recordings/make_recordings.cpp)
  target_link_libraries(zorkamo_make_recordings PRIVATE PkgConfig::RECORDINGS_LAME)
  # A plain C++ tool: none of Qt's code generators.
  set_target_properties(zorkamo_make_recordings PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set(recordings_list ${CMAKE_CURRENT_LIST_DIR}/recordings/recordings.txt)
  set(recordings_dir ${CMAKE_CURRENT_BINARY_DIR}/recordings)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recordings_list})
  file(STRINGS ${recordings_list} recordings_lines ENCODING UTF-8 REGEX "^[^#]")
  set(recordings_files "")
  foreach(line IN LISTS recordings_lines)
    string(REGEX REPLACE "\t.*$" "" asset "${line}")
    list(APPEND recordings_files ${recordings_dir}/${asset})
  endforeach()
  add_custom_command(
    OUTPUT ${recordings_dir}/stamp ${recordings_files}
    COMMAND zorkamo_make_recordings ${ZORKAMO_ESPEAK_NG} ${recordings_list} ${recordings_dir} ${recordings_dir}/stamp
    DEPENDS zorkamo_make_recordings ${recordings_list}
    COMMENT "Making the machine recordings with espeak-ng and LAME"
    VERBATIM)
  qt_add_resources(app_base "zorkamo_recordings" PREFIX "/lib/assets" BASE ${recordings_dir}
    FILES ${recordings_files})
else()
  message(STATUS "espeak-ng not found: building without the machine recordings")
endif()
