# What the desktop needs of the two programs (desktop entries, icons, AppStream metadata,
# manual pages, copyright and changelog), installed with them in the component Programs, and
# the Debian package of that component: `make package` (CPack).

# The changelog's first version must be the project's; its date is the release date shown in
# the manual pages and the metadata.
file(STRINGS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" worms_release REGEX "^## " LIMIT_COUNT 1)
if(NOT worms_release MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  message(FATAL_ERROR "CHANGELOG.md: the first heading, '${worms_release}', is not '## <version> (<yyyy-mm-dd>)'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md starts with version ${CMAKE_MATCH_1}, but the project is version ${PROJECT_VERSION}")
endif()
set(WORMS_RELEASE_DATE "${CMAKE_MATCH_2}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.awk")

# The packages: the programs, and the development files (cmake/WormsInstall.cmake: the libraries,
# headers, CMake and pkg-config files, the examples and the API reference).
set(WORMS_PACKAGE_NAME worms)
set(worms_components Programs Development)
set(worms_package_names ${WORMS_PACKAGE_NAME} ${WORMS_DEV_PACKAGE_NAME})
# The address is a placeholder in the reserved .invalid domain until the project has one.
set(WORMS_PACKAGE_MAINTAINER "Worms developers <maintainer@worms.invalid>" CACHE STRING
  "The Debian package's Maintainer field and changelog signature: a name and an e-mail address")
set(worms_desktop_dir "${PROJECT_BINARY_DIR}/desktop")
set(WORMS_ICON_SIZES 16 22 24 32 48 64 128 256)

# gzip -9n: the best compression, without a name or time stamp, so the file is reproducible.
function(worms_gzip input output)
  execute_process(COMMAND gzip -9nc "${input}" OUTPUT_FILE "${output}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${input} failed: ${result}")
  endif()
endfunction()

# worms_install_manual_page(<program> <source folder>): the program's manual page
# (<folder>/<program>.1.in), filled in and compressed.
function(worms_install_manual_page program folder)
  configure_file("${PROJECT_SOURCE_DIR}/${folder}/${program}.1.in" "${worms_desktop_dir}/${program}.1" @ONLY)
  worms_gzip("${worms_desktop_dir}/${program}.1" "${worms_desktop_dir}/${program}.1.gz")
  install(FILES "${worms_desktop_dir}/${program}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT Programs)
endfunction()

# worms_install_desktop_files(<program> <source folder> <AppStream id>): the program's desktop
# entry, metadata (<folder>/<program>.metainfo.xml.in, whose <id> is the AppStream id, and
# installed under that id's name as AppStream asks), icons (<folder>/icons/<size>.png) and manual
# page.
function(worms_install_desktop_files program folder id)
  set(source "${PROJECT_SOURCE_DIR}/${folder}")
  install(FILES "${source}/${program}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT Programs)
  file(READ "${source}/${program}.metainfo.xml.in" metainfo)
  if(NOT metainfo MATCHES "<id>${id}</id>")
    message(FATAL_ERROR "${folder}/${program}.metainfo.xml.in: its <id> is not ${id}")
  endif()
  configure_file("${source}/${program}.metainfo.xml.in" "${worms_desktop_dir}/${id}.metainfo.xml" @ONLY)
  install(FILES "${worms_desktop_dir}/${id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT Programs)
  foreach(size IN LISTS WORMS_ICON_SIZES)
    install(FILES "${source}/icons/${size}.png" RENAME "${program}.png"
      DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" COMPONENT Programs)
  endforeach()
  worms_install_manual_page(${program} ${folder})
endfunction()

# The AppStream ids are reverse domain names under the reserved domain .invalid (as the
# maintainer's address), until the project has a domain of its own.
worms_install_desktop_files(worms-viewer FrmTestje invalid.worms.viewer)
worms_install_desktop_files(worms-breeder Breeder invalid.worms.breeder)
# The command-line renderer has no window, so no desktop entry: its manual page only.
worms_install_manual_page(worms-render Render)

# The changelog in Debian's format, as the package's changelog.
execute_process(
  COMMAND awk -v package=${WORMS_PACKAGE_NAME} -v "maintainer=${WORMS_PACKAGE_MAINTAINER}"
          -f "${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.awk" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
  OUTPUT_FILE "${worms_desktop_dir}/changelog" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake/DebianChangelog.awk failed on CHANGELOG.md: ${result}")
endif()
worms_gzip("${worms_desktop_dir}/changelog" "${worms_desktop_dir}/changelog.gz")
foreach(component package IN ZIP_LISTS worms_components worms_package_names)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${worms_desktop_dir}/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package}" COMPONENT ${component})
endforeach()

# The Debian packages, one per component, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${WORMS_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${worms_components})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME "${WORMS_PACKAGE_NAME}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "${WORMS_DEV_PACKAGE_NAME}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# xz on every core.
set(CPACK_THREADS 0)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WORMS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins are loaded at
# run time: X (xcb) always, Wayland where the session has it (a recommendation, so that an X11
# machine need not take QtQuick and QML with it). Only the programs' package is scanned: the
# development package has no shared objects, and running `file` on each page of its reference
# would cost seconds.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "qt6-wayland")
# What the headers of the Qt host include, and what its CMake and pkg-config files look for.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev, qt6-svg-dev, libxcb1-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_RECOMMENDS "cmake (>= 3.25), pkg-config")
# Each description below starts with its package's summary line. CPackDeb puts the summary in
# front of every package's description unless it is CPack's default one, so it is that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "figures bred by hand from genes: a wriggling worm and a breeder
A worm is a figure drawn from a gene, a sequence of bytes in which each byte
is the direction of one step of a walk.
.
worms-viewer fills the screen with one worm whose gene mutates without pause,
so that the figure wriggles; any key ends it.
.
worms-breeder shows a grid of worms that a person breeds by hand from a marked
parent and partner (crossing, mutation, morphing), keeps genes worth keeping
under a name in a gene file, and exports pictures of them.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "library for figures bred from genes - development files
A worm is a figure drawn from a gene, a sequence of bytes in which each byte
is the direction of one step of a walk. The library breeds genes (random
fill, mutation, crossover, morphing), reads and writes gene files, and gives
a small component and control toolkit with worm controls, headless or on Qt 6.
.
This package holds the static libraries, their headers, the CMake package
(find_package(Worms)), pkg-config files (worms, worms-qt), examples and the
API reference.")
include(CPack)
