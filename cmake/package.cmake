# What a player installs: the desktop's menu entry and icon beside the game, and the Debian package
# (`cpack -G DEB` in the build folder) that carries it all, stripped, under /usr.

install(FILES ${CMAKE_SOURCE_DIR}/packaging/kestrelmoor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/kestrelmoor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(KM_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(KM_DESKTOP_FILE_VALIDATE)
    add_test(NAME install.desktop_entry_valid
             COMMAND ${KM_DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/kestrelmoor.desktop)
    # desktop-file-validate passes warnings with exit 0; the menu entry should have none either.
    set_tests_properties(install.desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
endif()

set(CPACK_PACKAGE_NAME kestrelmoor)
set(CPACK_PACKAGE_VENDOR "The Kestrelmoor developers")
set(CPACK_PACKAGE_CONTACT "The Kestrelmoor developers <kestrelmoor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "survival-and-defence game: hold a farmhouse room against zombie hunters")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime packages of Debian 12 the binary and its libraries link (and the two fonts it draws with).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsdl2-image-2.0-0 (>= 2.6), \
libsdl2-ttf-2.0-0 (>= 2.20), libsdl2-mixer-2.0-0 (>= 2.6), libbox2d2 (>= 2.4.1), libcurl4 (>= 7.88), \
libsqlite3-0 (>= 3.40), fonts-dejavu-core, fonts-wqy-microhei")
# Links the menus open go through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
