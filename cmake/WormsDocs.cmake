# The API reference: the target `docs` (`worms_docs` within another project) runs Doxygen (docs/Doxyfile.in) over the installed
# libraries' headers into <build>/docs/reference/html, failing on any warning. Built on request
# only (`make docs`, `make package`); installed with the development files when it was built.
find_package(Doxygen QUIET)

set(WORMS_DOCS_DIR "${PROJECT_BINARY_DIR}/docs/reference")
set(WORMS_DOCS_MAIN_PAGE "${PROJECT_BINARY_DIR}/docs/reference-main.md")

# The headers documented: those the libraries install, and the generated version header.
set(worms_docs_headers "")
foreach(library IN LISTS WORMS_INSTALLED_LIBRARIES)
  get_target_property(headers ${library} HEADER_SET)
  list(APPEND worms_docs_headers ${headers})
endforeach()
list(APPEND worms_docs_headers "${PROJECT_BINARY_DIR}/generated/Worms/core/Version.h")
list(JOIN worms_docs_headers " " WORMS_DOCS_HEADERS)

# The front page's folder map is the README's, so that the two cannot differ.
file(READ "${PROJECT_SOURCE_DIR}/README.md" worms_readme)
if(NOT worms_readme MATCHES "\n## Folder map\n\n([^#]*)\n## ")
  message(FATAL_ERROR "README.md: no '## Folder map' section followed by another section")
endif()
set(WORMS_DOCS_FOLDER_MAP "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
configure_file(docs/reference-main.md.in "${WORMS_DOCS_MAIN_PAGE}" @ONLY)
configure_file(docs/Doxyfile.in "${PROJECT_BINARY_DIR}/docs/Doxyfile" @ONLY)

if(WORMS_TOP_LEVEL)
  set(worms_docs_target docs)
else()
  set(worms_docs_target worms_docs)
endif()
if(DOXYGEN_FOUND)
  add_custom_command(OUTPUT "${WORMS_DOCS_DIR}/html/index.html"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${WORMS_DOCS_DIR}"
    COMMAND Doxygen::doxygen "${PROJECT_BINARY_DIR}/docs/Doxyfile"
    DEPENDS ${worms_docs_headers} "${PROJECT_BINARY_DIR}/docs/Doxyfile" "${WORMS_DOCS_MAIN_PAGE}"
            "${PROJECT_SOURCE_DIR}/scripts/doc-comments"
    COMMENT "Building the API reference with Doxygen"
    VERBATIM)
  add_custom_target(${worms_docs_target} DEPENDS "${WORMS_DOCS_DIR}/html/index.html")
else()
  add_custom_target(${worms_docs_target}
    COMMAND "${CMAKE_COMMAND}" -E echo "docs: Doxygen is missing (scripts/install-deps docs installs it)"
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
endif()
