# Where the game finds its art, relative to the executable, and what is installed beside it.
include(GNUInstallDirs)

# In the build tree, links to the sources: a changed drawing needs no build.
set(builtData data)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${builtData})
foreach(folder art levels)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_BINARY_DIR}/${builtData}/${folder} SYMBOLIC)
endforeach()

file(RELATIVE_PATH installedData ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/quorvallen)
install(DIRECTORY art levels DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvallen
        FILES_MATCHING PATTERN *.svg PATTERN *.ogg)
install(FILES art/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME quorvallen.svg)

# The desktop entry names the executable in full, and the prefix is only known when the game is installed.
install(CODE "
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE programs)
    cmake_path(APPEND programs \"${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/app/quorvallen.desktop.in\" \"${PROJECT_BINARY_DIR}/quorvallen.desktop\")")
install(FILES ${PROJECT_BINARY_DIR}/quorvallen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
