# Installation layout and packages. Linux: the program, its pictures and user guide, a desktop
# entry, an icon and a man page made from --help; CPack makes a .deb. Windows: the .exe files
# with the guide and the README in one folder; CPack makes a zip.
include(GNUInstallDirs)
set(resource_dir ${PROJECT_SOURCE_DIR}/src/app/resources)
file(GLOB installed_resources ${resource_dir}/*.png ${resource_dir}/*.html)

set(CPACK_PACKAGE_NAME vextor-trainer)
set(CPACK_PACKAGE_VENDOR "Vextor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Changes a running Rollercoaster Tycoon (Loopy Landscapes) game by editing its memory")
set(CPACK_PACKAGE_CONTACT "Vextor <vextor-trainer@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VEXTOR_HOMEPAGE})

if(WIN32)
    install(TARGETS vextor-trainer parksim RUNTIME DESTINATION .)
    install(FILES ${installed_resources} DESTINATION resources)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME vextor-trainer-${PROJECT_VERSION}-windows-x86)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_STRIP_FILES ON)
else()
    install(TARGETS vextor-trainer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${installed_resources} DESTINATION ${CMAKE_INSTALL_DATADIR}/vextor-trainer/resources)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/vextor-trainer.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${resource_dir}/icon128.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
            RENAME vextor-trainer.png)
    install(FILES ${resource_dir}/icon128-16.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps
            RENAME vextor-trainer.png)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

    set(man_page ${PROJECT_BINARY_DIR}/man/vextor-trainer.1)
    find_program(VEXTOR_GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${man_page}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                       COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                               ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vextor-trainer>
                               -DOUTPUT=${man_page} -DVERSION=${PROJECT_VERSION}
                               -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                       COMMAND ${VEXTOR_GZIP} -9nf ${man_page}
                       DEPENDS vextor-trainer ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                       COMMENT "Writing the man page from --help")
    add_custom_target(vextor_man_page ALL DEPENDS ${man_page}.gz)
    install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_STRIP_FILES ON)
endif()
include(CPack)
