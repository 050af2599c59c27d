# The desktop install: `cmake --install build --prefix /usr` (or a DESTDIR) puts the program in
# bin/, the game's data in share/deckhand/assets/ (found from the program's own place, see
# engine/core/resources.cpp), the launcher entry, its icon and the AppStream metadata where the
# desktop finds them; `cpack -G DEB` in the build folder makes a .deb of the same files.
include(GNUInstallDirs)

set(DECKHAND_APP_ID org.deckhand.Deckhand)
# The data folder as seen from the program's folder, so that an install anywhere finds its data.
file(RELATIVE_PATH DECKHAND_ASSETS_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_DATADIR}/deckhand/assets")
target_compile_definitions(deckhand_engine PUBLIC DECKHAND_ASSETS_FROM_BIN="${DECKHAND_ASSETS_FROM_BIN}")

install(TARGETS deckhand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/deckhand/assets)
install(FILES dist/linux/${DECKHAND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/linux/${DECKHAND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/linux/${DECKHAND_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES dist/linux/${DECKHAND_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/deckhand)

set(CPACK_PACKAGE_NAME deckhand)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "The Deckhand developers")
set(CPACK_PACKAGE_CONTACT "The Deckhand developers <deckhand@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D fishing game: fish from a boat, scale the catch, feed the customers")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build folder
# Opened while the game runs (engine/core/shared_library.h), so dpkg-shlibdeps cannot see them; and
# the typeface the game looks up by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4, fonts-wqy-microhei")
include(CPack)
