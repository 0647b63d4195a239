# The folders the game is installed in, relative to the prefix, and the same folders in full as
# the desktop entry, the manual page and the program (which finds its window and sound module from
# its own folder) name them. A Debian package puts the program in games/ and the picture in
# share/games/ (see debian/rules); CMAKE_INSTALL_BINDIR, VORLAN_INSTALL_DATADIR and
# VORLAN_INSTALL_MODULEDIR choose them.
set(VORLAN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vorlandimestrak CACHE STRING
    "Folder of the title picture, relative to the prefix")
set(VORLAN_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/vorlandimestrak CACHE STRING
    "Folder of the window and sound module, relative to the prefix")

foreach(dir BINDIR DATADIR DOCDIR MODULEDIR)
  set(relative ${CMAKE_INSTALL_${dir}})
  if(dir STREQUAL "DATADIR")
    set(relative ${VORLAN_INSTALL_DATADIR})
  elseif(dir STREQUAL "MODULEDIR")
    set(relative ${VORLAN_INSTALL_MODULEDIR})
  endif()
  if(IS_ABSOLUTE "${relative}")
    set(VORLAN_FULL_${dir} ${relative})
  else()
    set(VORLAN_FULL_${dir} ${CMAKE_INSTALL_PREFIX}/${relative})
  endif()
endforeach()
