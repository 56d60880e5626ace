# Installs the libraries with their headers, the programs, and the CMake package with which
# find_package(Worms 1.0 REQUIRED) gives the exported targets Worms::core, Worms::ui,
# Worms::forms, Worms::worms and, when built with Qt, Worms::ui_qt.
#
# Also worms.pc (the headless libraries) and worms-qt.pc (the Qt host) for pkg-config, found from
# where they lie, so that the prefix can move.
#
# Components of the install: Development (libraries, headers, the CMake and pkg-config files, the
# examples and the API reference) and Programs
# (the two programs and what a desktop needs of them, see cmake/WormsPackage.cmake).
include(CMakePackageConfigHelpers)

set(WORMS_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Worms")

# The headless libraries and the Qt host are exported apart, so that the headless ones can be
# used where Qt is not installed.
install(TARGETS ${WORMS_HEADLESS_LIBRARIES}
  EXPORT WormsTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development
  FILE_SET HEADERS DESTINATION "${WORMS_INSTALL_INCLUDEDIR}" COMPONENT Development)
install(FILES "${PROJECT_BINARY_DIR}/generated/Worms/core/Version.h"
  DESTINATION "${WORMS_INSTALL_INCLUDEDIR}/Worms/core" COMPONENT Development)
install(EXPORT WormsTargets NAMESPACE Worms:: DESTINATION "${WORMS_INSTALL_CMAKEDIR}" COMPONENT Development)
if(WORMS_BUILD_QT)
  install(TARGETS worms_ui_qt
    EXPORT WormsQtTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development
    FILE_SET HEADERS DESTINATION "${WORMS_INSTALL_INCLUDEDIR}" COMPONENT Development)
  install(EXPORT WormsQtTargets NAMESPACE Worms:: DESTINATION "${WORMS_INSTALL_CMAKEDIR}" COMPONENT Development)
endif()

# Stripping (cmake --install --strip, and the packages) takes the debug information out of the
# static libraries too, which CMake strips only for programs and shared libraries: a package
# ships them without it, as Debian's own do.
set(worms_static_libraries "")
foreach(library IN LISTS WORMS_INSTALLED_LIBRARIES)
  string(APPEND worms_static_libraries " \"$<TARGET_FILE_NAME:${library}>\"")
endforeach()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(library ${worms_static_libraries})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --enable-deterministic-archives -R .comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/\${library}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()" COMPONENT Development)

configure_package_config_file(cmake/WormsConfig.cmake.in "${PROJECT_BINARY_DIR}/WormsConfig.cmake"
  INSTALL_DESTINATION "${WORMS_INSTALL_CMAKEDIR}")
# 1.x is compatible with 1.0; 2.0 would not be.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/WormsConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES
  "${PROJECT_BINARY_DIR}/WormsConfig.cmake"
  "${PROJECT_BINARY_DIR}/WormsConfigVersion.cmake"
  cmake/WormsTextResource.cmake
  cmake/EmbedText.cmake
  DESTINATION "${WORMS_INSTALL_CMAKEDIR}" COMPONENT Development)

set(worms_pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH WORMS_PC_TO_PREFIX "/prefix/${worms_pc_dir}" "/prefix")
configure_file(cmake/worms.pc.in "${PROJECT_BINARY_DIR}/pkgconfig/worms.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/pkgconfig/worms.pc" DESTINATION "${worms_pc_dir}" COMPONENT Development)
if(WORMS_BUILD_QT)
  configure_file(cmake/worms-qt.pc.in "${PROJECT_BINARY_DIR}/pkgconfig/worms-qt.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/pkgconfig/worms-qt.pc" DESTINATION "${worms_pc_dir}" COMPONENT Development)
endif()

# The examples, and the API reference where it was built (the target docs), for programmers.
set(WORMS_DEV_PACKAGE_NAME libworms-dev)
set(WORMS_DEV_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/${WORMS_DEV_PACKAGE_NAME}")
install(DIRECTORY examples/ DESTINATION "${WORMS_DEV_DOC_DIR}/examples" COMPONENT Development)
install(DIRECTORY "${WORMS_DOCS_DIR}/html/" DESTINATION "${WORMS_DEV_DOC_DIR}/reference" COMPONENT Development OPTIONAL)

if(WORMS_BUILD_PROGRAMS)
  install(TARGETS worms-viewer worms-breeder worms-render RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Programs)
endif()
