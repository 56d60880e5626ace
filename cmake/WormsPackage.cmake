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

set(WORMS_PACKAGE_NAME worms)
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

# worms_install_desktop_files(<program> <source folder>): the program's desktop entry,
# metadata, icons (<folder>/icons/<size>.png) and manual page (<folder>/<program>.1.in).
function(worms_install_desktop_files program folder)
  set(source "${PROJECT_SOURCE_DIR}/${folder}")
  install(FILES "${source}/${program}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT Programs)
  configure_file("${source}/${program}.metainfo.xml.in" "${worms_desktop_dir}/${program}.metainfo.xml" @ONLY)
  install(FILES "${worms_desktop_dir}/${program}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT Programs)
  foreach(size IN LISTS WORMS_ICON_SIZES)
    install(FILES "${source}/icons/${size}.png" RENAME "${program}.png"
      DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" COMPONENT Programs)
  endforeach()
  configure_file("${source}/${program}.1.in" "${worms_desktop_dir}/${program}.1" @ONLY)
  worms_gzip("${worms_desktop_dir}/${program}.1" "${worms_desktop_dir}/${program}.1.gz")
  install(FILES "${worms_desktop_dir}/${program}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT Programs)
endfunction()

worms_install_desktop_files(worms-viewer FrmTestje)
worms_install_desktop_files(worms-breeder Breeder)
# The command-line renderer has no window, so no desktop entry: its manual page only.
configure_file("${PROJECT_SOURCE_DIR}/Render/worms-render.1.in" "${worms_desktop_dir}/worms-render.1" @ONLY)
worms_gzip("${worms_desktop_dir}/worms-render.1" "${worms_desktop_dir}/worms-render.1.gz")
install(FILES "${worms_desktop_dir}/worms-render.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT Programs)

# The changelog in Debian's format, as the package's changelog.
execute_process(
  COMMAND awk -v package=${WORMS_PACKAGE_NAME} -v "maintainer=${WORMS_PACKAGE_MAINTAINER}"
          -f "${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.awk" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
  OUTPUT_FILE "${worms_desktop_dir}/changelog" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake/DebianChangelog.awk failed on CHANGELOG.md: ${result}")
endif()
worms_gzip("${worms_desktop_dir}/changelog" "${worms_desktop_dir}/changelog.gz")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${worms_desktop_dir}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${WORMS_PACKAGE_NAME}" COMPONENT Programs)

# The Debian package: the component Programs alone, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${WORMS_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Programs)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WORMS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins are loaded
# at run time: X (xcb) and Wayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "figures bred by hand from genes: a wriggling worm and a breeder")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A worm is a figure drawn from a gene, a sequence of bytes in which each byte
is the direction of one step of a walk.
.
worms-viewer fills the screen with one worm whose gene mutates without pause,
so that the figure wriggles; any key ends it.
.
worms-breeder shows a grid of worms that a person breeds by hand from a marked
parent and partner (crossing, mutation, morphing), keeps genes worth keeping
under a name in a gene file, and exports pictures of them.")
include(CPack)
