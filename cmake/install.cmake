# Installing the game: the program, its window and sound module, its title picture, a desktop entry
# that starts it where the picture is, the icons, the manual page, the software centre's
# description (AppStream), the README and the guides of docs/, in the folders of
# cmake/install_dirs.cmake.
set(VORLAN_APP_ID nl.morventaglius.vorlandimestrak)

install(TARGETS vorlandimestrak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(VORLAN_SDL AND NOT WIN32)
  # Where the program looks for it, relative to its own folder (platform/sdl/CMakeLists.txt).
  install(TARGETS vorlandimestrak_sdl LIBRARY DESTINATION ${VORLAN_INSTALL_MODULEDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/assets/tibrox.qz DESTINATION ${VORLAN_INSTALL_DATADIR})

configure_file(${PROJECT_SOURCE_DIR}/assets/${VORLAN_APP_ID}.desktop.in
               ${PROJECT_BINARY_DIR}/${VORLAN_APP_ID}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${VORLAN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/${VORLAN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# assets/icons/ is laid out as the icon theme is: SIZExSIZE/apps and scalable/apps.
foreach(size 48x48 64x64 128x128 256x256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/${size}/vorlandimestrak.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/scalable/vorlandimestrak.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${PROJECT_SOURCE_DIR}/assets/vorlandimestrak.6.in ${PROJECT_BINARY_DIR}/vorlandimestrak.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vorlandimestrak.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The guides in docs/ beside it, as in the sources, where the README points to them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.md ${PROJECT_SOURCE_DIR}/docs/developer.md
        ${PROJECT_SOURCE_DIR}/docs/performance.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
