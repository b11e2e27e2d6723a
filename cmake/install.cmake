# `cmake --install <build> --prefix P` lays the program out as a Linux desktop expects:
#
#   P/lib/zorkamo/                the host program, the libraries it loads and the voice library
#   P/lib/zorkamo/data/           the application library and its QML modules
#   P/bin/zorkamo_client          a relative link to the program (it finds its bundle beside the
#                                 real file, so the link can sit anywhere on PATH)
#   P/share/applications/         the desktop entry
#   P/share/icons/hicolor/        the scalable icon
#   P/share/metainfo/             the AppStream metadata
#
# Installed files carry $ORIGIN-relative search paths only: nothing points back into the build.
include(GNUInstallDirs)
set(ZORKAMO_APP_ID "org.zorkamo.Zorkamo")
set(zorkamo_install_dir "${CMAKE_INSTALL_LIBDIR}/zorkamo")

# The bundle's shared libraries sit beside the program and find each other there.
foreach(target zorkamo_framework zorkamo_media zorkamo_model_archive qorel tonvexEngine)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION "${zorkamo_install_dir}" NAMELINK_SKIP)
  endif()
endforeach()
install(TARGETS zorkamo_client RUNTIME DESTINATION "${zorkamo_install_dir}")
install(TARGETS app LIBRARY DESTINATION "${zorkamo_install_dir}/data")
# The QML modules' files (the static plugins are inside app.so already); the one dynamic plugin,
# Zorkamo.Framework's, is installed as a target so that its search path is rewritten.
install(DIRECTORY "${ZORKAMO_DATA_DIR}/qml" DESTINATION "${zorkamo_install_dir}/data"
  PATTERN "*.a" EXCLUDE PATTERN "*.so" EXCLUDE)
set_target_properties(zorkamo_frameworkplugin PROPERTIES INSTALL_RPATH "\$ORIGIN/../../../..")
install(TARGETS zorkamo_frameworkplugin
  LIBRARY DESTINATION "${zorkamo_install_dir}/data/qml/Zorkamo/Framework")

# The on-device voice library, when scripts/setup fetched it: the program looks for it beside
# itself first.
foreach(voice_library libsherpa-onnx-c-api.so libonnxruntime.so)
  install(FILES "${CMAKE_SOURCE_DIR}/.cache/sherpa-onnx/${voice_library}"
    DESTINATION "${zorkamo_install_dir}" OPTIONAL)
endforeach()

install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"../${zorkamo_install_dir}/zorkamo_client\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zorkamo_client\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zorkamo_client -> ../${zorkamo_install_dir}/zorkamo_client\")
")

set(desktop "${CMAKE_SOURCE_DIR}/runner/desktop")
# The release the metadata lists: this version and the day it was cut (raise both together).
set(ZORKAMO_RELEASE_DATE "2026-12-28")
configure_file("${desktop}/${ZORKAMO_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/${ZORKAMO_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${desktop}/${ZORKAMO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${desktop}/${ZORKAMO_APP_ID}.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${CMAKE_BINARY_DIR}/${ZORKAMO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

if(ZORKAMO_BUILD_TESTS)
  # Installs this tree into a fresh prefix, validates the desktop entry and the metadata, and
  # starts the installed program (offscreen) until the application shows its first page.
  add_test(NAME install_and_validate
    COMMAND bash "${CMAKE_SOURCE_DIR}/runner/desktop/install_test.sh" "${CMAKE_BINARY_DIR}" "${ZORKAMO_APP_ID}")
  set_tests_properties(install_and_validate PROPERTIES LABELS "install" TIMEOUT 240)
endif()
