# Installing the game: the program, its title picture, a desktop entry that starts it where the
# picture is, the icon and the manual page.
set(VORLAN_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/vorlandimestrak)

install(TARGETS vorlandimestrak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/tibrox.qz DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlandimestrak)

configure_file(${PROJECT_SOURCE_DIR}/assets/vorlandimestrak.desktop.in
               ${PROJECT_BINARY_DIR}/vorlandimestrak.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vorlandimestrak.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/vorlandimestrak.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/vorlandimestrak.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
