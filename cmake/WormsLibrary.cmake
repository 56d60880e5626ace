# worms_add_library(<target> <export name>
#                   SOURCES <file>... HEADERS <file>...
#                   [PUBLIC_LINKS <library>...] [PRIVATE_LINKS <library>...])
#
# Adds one of the project's static libraries as the install exports it (cmake/WormsInstall.cmake):
# its public headers are its HEADERS file set, installed under their path from the source root;
# it is Worms::<export name> to a project that finds the package, and the same name (and
# worms::<export name>) within this build or one that takes it in with add_subdirectory. It links
# the libraries named and, for its own sources only, the project's warnings. It asks for C++20 of
# everything that links it, so that a consumer needs nothing beyond find_package and
# target_link_libraries (the headers use C++20).
function(worms_add_library target export_name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;HEADERS;PUBLIC_LINKS;PRIVATE_LINKS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "worms_add_library(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_library(${target} STATIC ${arg_SOURCES})
  add_library(worms::${export_name} ALIAS ${target})
  add_library(Worms::${export_name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${arg_HEADERS})
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC_LINKS}
    PRIVATE ${arg_PRIVATE_LINKS} $<BUILD_INTERFACE:worms_warnings>)
endfunction()
