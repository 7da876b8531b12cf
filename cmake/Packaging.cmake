# Installing the program's desktop files and building its Debian package.
#
#   cmake --install <build>         installs into CMAKE_INSTALL_PREFIX
#   cd <build> && cpack -G DEB      makes linear-lesson_<version>_<arch>.deb
#
# The executable's own install rule sits beside its target in src/desktop.

include(GNUInstallDirs)

# One id names the desktop entry, the icon and the metainfo, so that menus,
# software centres and the window manager match the three to each other.
set(LINEAR_LESSON_APP_ID "org.linear_lesson.linear_lesson")
set(packaging_dir "${PROJECT_SOURCE_DIR}/packaging")

install(FILES "${packaging_dir}/${LINEAR_LESSON_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging_dir}/${LINEAR_LESSON_APP_ID}.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${packaging_dir}/${LINEAR_LESSON_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The Qt libraries are in the system's library path; the installed program
# needs no run path of its own.
if(TARGET linear-lesson)
    set_property(TARGET linear-lesson PROPERTY INSTALL_RPATH "")
endif()

if(LINEAR_LESSON_SANITIZE)
    message(WARNING "LINEAR_LESSON_SANITIZE is on: a package built from this tree "
        "needs the sanitizer runtimes and is not fit to hand out.")
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "linear-lesson")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "linear-lesson developers")
set(CPACK_PACKAGE_CONTACT "linear-lesson developers <linear-lesson@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom demonstration of linear functions")
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window lesson for the mathematics classroom, all in Japanese.\n"
    "Two walkers and a bus move along a 4000 m road between a park and a\n"
    "station while the graph beside the map draws each one's straight line\n"
    "of distance against time. Ten scenarios run by themselves or one minute\n"
    "per click, and a coloured pen writes on the graph.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Qt libraries and the C++ runtime come from the linked ELF files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linker cannot see: Qt loads its platform plugins (xcb, wayland)
# at run time, and without them no window opens; the lesson's text is
# Japanese and needs a font that has the kana and kanji.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins (>= ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR}), fonts-monapo | fonts-ipafont-gothic | fonts-noto-cjk")

include(CPack)
