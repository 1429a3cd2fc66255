# Installing Amorifa on a Linux desktop, and its Debian package.
#   cmake --install build                     scripts/package (a .deb, through CPack)
include(GNUInstallDirs)

# Where the app lives on the web. The release's own addresses go here; until they exist they
# are the reserved example domain, like the publisher's settings of the app.
set(AMORIFA_APP_ID "org.example.amorifa" CACHE STRING "Reverse-DNS id of the desktop entry and the AppStream data")
set(AMORIFA_PROJECT_URL "https://amorifa.example.org" CACHE STRING "The app's home page")
set(AMORIFA_SCREENSHOT_URL "${AMORIFA_PROJECT_URL}/screens" CACHE STRING
    "Where the pictures of docs/screens are published, for the software centres")
# The day this version (project() above) was released.
set(AMORIFA_RELEASE_DATE "2026-12-23" CACHE STRING "Release date of this version, YYYY-MM-DD")

set(AMORIFA_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${AMORIFA_APP_ID}.desktop)
set(AMORIFA_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${AMORIFA_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/amorifa.desktop.in ${AMORIFA_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/amorifa.metainfo.xml.in ${AMORIFA_METAINFO_FILE} @ONLY)
target_compile_definitions(amorifa PRIVATE
  AMORIFA_VERSION="${PROJECT_VERSION}" AMORIFA_APP_ID="${AMORIFA_APP_ID}")

install(TARGETS amorifa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS amorifa_sound LIBRARY DESTINATION ${AMORIFA_SOUND_INSTALL_DIR})
install(FILES ${AMORIFA_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${AMORIFA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME amorifa)
set(CPACK_PACKAGE_VENDOR "Amorifa Studio")
set(CPACK_PACKAGE_CONTACT "Amorifa Studio <amorifa@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "light-hearted love-compatibility tests")
set(CPACK_PACKAGE_DESCRIPTION
    "Playful love tests in English and Polish: the Love Calculator, partner numerology, \
Western and Chinese zodiac compatibility and the daisy game.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${AMORIFA_PROJECT_URL})
# The program looks for its sound module under the prefix it was built for.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt libraries it links, found by dpkg-shlibdeps; the platform and sound plugins come with
# them. What it loads at run time by name is recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The hyphenation dictionaries it reads from /usr/share/hyphen.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hyphen-pl, hyphen-en-gb")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-core, fonts-noto-color-emoji, qt6-wayland, gstreamer1.0-plugins-base")
include(CPack)

if(AMORIFA_TESTS)
  add_test(NAME desktop_files_valid
    COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/validate.sh ${AMORIFA_DESKTOP_FILE} ${AMORIFA_METAINFO_FILE})
  set_tests_properties(desktop_files_valid PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME install_tree
    COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/install_tree.sh ${CMAKE_BINARY_DIR} ${AMORIFA_APP_ID}
            ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR}/amorifa/$<TARGET_FILE_NAME:amorifa_sound>)
  set_tests_properties(install_tree PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
