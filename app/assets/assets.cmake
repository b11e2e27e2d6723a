# The asset bundle: pictures and fonts read as Qt resources under ":/lib/assets/" (the paths the
# code names, "lib/assets/images/app_logo_4x.jpg" and so on).
#
# The pictures are our own drawings and live here. The two script fonts are fetched by
# scripts/setup into ZORKAMO_FONTS_DIR (with their licences, checked against recorded digests);
# when they are not there the build goes on without them and the application falls back to its
# default faces.
set(ZORKAMO_FONTS_DIR "${CMAKE_SOURCE_DIR}/.cache/fonts" CACHE PATH "Folder holding the bundled script fonts")

file(GLOB_RECURSE zorkamo_asset_pictures CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/images/* ${CMAKE_CURRENT_LIST_DIR}/beijing/*)
qt_add_resources(app_core "zorkamo_assets" PREFIX "/lib/assets" BASE ${CMAKE_CURRENT_LIST_DIR}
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
  qt_add_resources(app_core "zorkamo_fonts" PREFIX "/lib/assets" FILES ${zorkamo_fonts})
else()
  message(STATUS "Script fonts not found in ${ZORKAMO_FONTS_DIR} (scripts/setup fetches them); building without them")
endif()
