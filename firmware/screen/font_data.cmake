# Build-time data of the screen module (included by CMakeLists.txt):
# the glyph tables embedded from fonts/data/*.bin (made by tools/fontgen,
# committed) and the charset map compiled from tools/charset/charset.tsv.

set(ORV_SCREEN_GEN "${CMAKE_CURRENT_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${ORV_SCREEN_GEN}")

file(GLOB orv_fontdata_bins CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fonts/data/*.bin")
target_compile_definitions(fw_screen PRIVATE ORV_FONTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fonts/data")
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/fonts/font_data.cpp" PROPERTIES OBJECT_DEPENDS "${orv_fontdata_bins}")
# The compile cache keys a file by the headers it includes, not by what
# .incbin pulls in: font_data.cpp includes the tables' digests, so that new
# tables are a new compile and never an old object from the cache.
add_custom_command(
  OUTPUT "${ORV_SCREEN_GEN}/font_data_digest.h"
  COMMAND "${CMAKE_COMMAND}" "-DOUT=${ORV_SCREEN_GEN}/font_data_digest.h" "-DBINS=${orv_fontdata_bins}"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/fonts/font_data_digest.cmake"
  DEPENDS ${orv_fontdata_bins} "${CMAKE_CURRENT_SOURCE_DIR}/fonts/font_data_digest.cmake"
  COMMENT "Digests of the glyph tables"
  VERBATIM)
target_sources(fw_screen PRIVATE "${ORV_SCREEN_GEN}/font_data_digest.h")
target_include_directories(fw_screen PRIVATE "${ORV_SCREEN_GEN}")

set(orv_charset_tools "${PROJECT_SOURCE_DIR}/tools/charset")
add_custom_command(
  OUTPUT "${ORV_SCREEN_GEN}/charset_table.cpp"
  COMMAND Python3::Interpreter "${orv_charset_tools}/charset_gen.py"
          "${orv_charset_tools}/charset.tsv" "${ORV_SCREEN_GEN}/charset_table.cpp"
  DEPENDS "${orv_charset_tools}/charset_gen.py" "${orv_charset_tools}/charset_tsv.py"
          "${orv_charset_tools}/charset.tsv"
  COMMENT "Charset map from tools/charset/charset.tsv"
  VERBATIM)
target_sources(fw_screen PRIVATE "${ORV_SCREEN_GEN}/charset_table.cpp")

# The message texts and the function-key label images.
include("${CMAKE_CURRENT_SOURCE_DIR}/messages/messages_data.cmake")
