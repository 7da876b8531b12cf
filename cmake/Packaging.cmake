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

# What Debian asks of every package: a machine-readable copyright file,
# here with the full text of the embedded face's licence taken from the
# face's own package (as the page takes it), a changelog and a manual page,
# both compressed as Debian compresses them; and beside them the teachers'
# guide with its pictures, which it names by paths relative to itself.
set(LINEAR_LESSON_FACE_COPYRIGHT /usr/share/doc/fonts-monapo/copyright CACHE FILEPATH
    "The face's Debian copyright file, whose IPA licence goes into the package's")
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/linear-lesson")
set(package_copyright "${PROJECT_BINARY_DIR}/packaging/copyright")
file(READ "${LINEAR_LESSON_FACE_COPYRIGHT}" face_copyright)
string(FIND "${face_copyright}" "\n\nLicense: IPA-1\n" licence_start)
if(licence_start EQUAL -1)
    message(FATAL_ERROR "${LINEAR_LESSON_FACE_COPYRIGHT} has no paragraph of the IPA-1 licence")
endif()
math(EXPR licence_start "${licence_start} + 2")
string(SUBSTRING "${face_copyright}" ${licence_start} -1 face_licence)
string(FIND "${face_licence}" "\n\n" licence_end)
string(SUBSTRING "${face_licence}" 0 ${licence_end} face_licence)
file(READ "${packaging_dir}/copyright" own_copyright)
file(GENERATE OUTPUT "${package_copyright}" CONTENT "${own_copyright}\n${face_licence}\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${packaging_dir}/copyright" "${LINEAR_LESSON_FACE_COPYRIGHT}")
set(packed_docs "")
foreach(doc changelog linear-lesson.1)
    add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/packaging/${doc}.gz"
        COMMAND gzip -9nc "${packaging_dir}/${doc}" > "${PROJECT_BINARY_DIR}/packaging/${doc}.gz"
        DEPENDS "${packaging_dir}/${doc}"
        VERBATIM)
    list(APPEND packed_docs "${PROJECT_BINARY_DIR}/packaging/${doc}.gz")
endforeach()
add_custom_target(package-docs ALL DEPENDS ${packed_docs})
install(FILES "${package_copyright}" "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
    DESTINATION "${doc_dir}")
install(FILES "${PROJECT_BINARY_DIR}/packaging/linear-lesson.1.gz"
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/docs/使い方.md" "${PROJECT_SOURCE_DIR}/docs/page-screenshot.png"
    DESTINATION "${doc_dir}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/guide/" DESTINATION "${doc_dir}/guide" FILES_MATCHING PATTERN "*.png")

# The Qt libraries are in the system's library path; the installed program
# needs no run path of its own. A stripped program still carries the
# compilers' names (.comment), which a package's binary has no use for; the
# strip of a package's install takes them out too.
if(TARGET linear-lesson)
    set_property(TARGET linear-lesson PROPERTY INSTALL_RPATH "")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/linear-lesson\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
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
