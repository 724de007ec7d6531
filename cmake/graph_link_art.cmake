# orv_graph_link_art(<target> graph|link)
# The arrays of the graph family's small screens or of the link screens,
# built from the committed PNG sources under data/art by
# tools/art/make_graph_link_art.py and compiled into <target>.
function(orv_graph_link_art target kind)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/generated/${kind}_art_data.cpp")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/art/*.png")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/art/make_graph_link_art.py" ${kind}
            "${PROJECT_SOURCE_DIR}/data/art" "${out}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/art/make_graph_link_art.py" "${PROJECT_SOURCE_DIR}/tools/art/pngfile.py"
            ${sources}
    COMMENT "The ${kind} screens' art from data/art"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
