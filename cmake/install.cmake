# Installation under a prefix and the Debian package (cpack -G DEB):
#   <prefix>/bin/pendrake, pendrake-cli
#   <prefix>/share/pendrake/temp/...            the built catalogue (read-only)
#   <prefix>/share/doc/pendrake/help/...        the guide that the program also carries built in
#   <prefix>/share/applications/pendrake.desktop, icons/hicolor/scalable/apps/pendrake.svg
# The installed program finds the catalogue through ../share/pendrake and writes
# default.dxf to the per-user data folder.
include(GNUInstallDirs)

install(TARGETS pendrake-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET pendrake)
  install(TARGETS pendrake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/pendrake.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/pendrake.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(DIRECTORY ${PENDRAKE_CATALOGUE_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/pendrake
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/ui/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pendrake/help
        FILES_MATCHING PATTERN "*.html" PATTERN "*.png")
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pendrake)

set(CPACK_PACKAGE_NAME pendrake)
set(CPACK_PACKAGE_VENDOR "Pendrake")
set(CPACK_PACKAGE_CONTACT "Pendrake developers <pendrake@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Parametric outline drawings to DXF (Japanese desktop program)")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Japanese standard dialogs and a Japanese gothic font for the captions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-ipafont-gothic")
include(CPack)
