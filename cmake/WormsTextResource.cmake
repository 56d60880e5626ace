# worms_add_text_resource(<target> <NAME> <file>)
#
# Compiles the text of <file> (relative to the current source directory) into <target> as the
# resource <NAME>. Generates resources/<NAME>.cpp, defining `void Register<NAME>Resource()`,
# and resources/<NAME>.h declaring it; the program includes the header and calls the function
# at start-up (an explicit call, so the linker cannot drop the registration). The source is
# regenerated whenever the file changes.
function(worms_add_text_resource target name file)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "worms_add_text_resource: resource name '${name}' is not an identifier")
  endif()
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedText.cmake")
  get_filename_component(input "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  set(output_cpp "${include_dir}/resources/${name}.cpp")
  set(output_h "${include_dir}/resources/${name}.h")
  add_custom_command(
    OUTPUT "${output_cpp}" "${output_h}"
    COMMAND "${CMAKE_COMMAND}" "-DNAME=${name}" "-DINPUT=${input}" "-DOUTPUT_CPP=${output_cpp}" "-DOUTPUT_H=${output_h}"
            -P "${script}"
    DEPENDS "${input}" "${script}"
    COMMENT "Embedding ${file} as resource ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output_cpp}" "${output_h}")
  target_include_directories(${target} PRIVATE "${include_dir}")
  target_link_libraries(${target} PRIVATE Worms::forms)
endfunction()
