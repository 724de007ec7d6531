# Build-time data of the message layer (included by firmware/screen/font_data.cmake):
# the message and Tabulon texts from tools/messages/*.tsv and the function-key
# label images of both built-in sets from tools/labels/labels.tsv and
# labels_chinese.tsv, rendered with the committed fonts.
set(orv_msg_tools "${PROJECT_SOURCE_DIR}/tools/messages")
set(orv_label_tools "${PROJECT_SOURCE_DIR}/tools/labels")
file(GLOB orv_msg_tsvs CONFIGURE_DEPENDS "${orv_msg_tools}/*.tsv" "${orv_msg_tools}/tabulon/*.tsv")
add_custom_command(
  OUTPUT "${ORV_SCREEN_GEN}/message_texts.cpp"
  COMMAND Python3::Interpreter "${orv_msg_tools}/msggen.py" "${ORV_SCREEN_GEN}/message_texts.cpp"
  DEPENDS "${orv_msg_tools}/msggen.py" "${orv_msg_tools}/msgtext.py" ${orv_msg_tsvs}
          "${PROJECT_SOURCE_DIR}/tools/charset/charset.tsv" "${PROJECT_SOURCE_DIR}/tools/charset/charset_tsv.py"
  COMMENT "Message texts from tools/messages"
  VERBATIM)
add_custom_command(
  OUTPUT "${ORV_SCREEN_GEN}/label_images.cpp"
  COMMAND Python3::Interpreter "${orv_label_tools}/labelgen.py" "${orv_label_tools}/labels.tsv"
          "${CMAKE_CURRENT_SOURCE_DIR}/fonts/data" "${ORV_SCREEN_GEN}/label_images.cpp"
          "${orv_label_tools}/labels_chinese.tsv"
  DEPENDS "${orv_label_tools}/labelgen.py" "${orv_label_tools}/labels.tsv" "${orv_label_tools}/labels_chinese.tsv"
          "${orv_msg_tools}/msgtext.py" "${PROJECT_SOURCE_DIR}/tools/fontgen/fontdata.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/fonts/data/medium.bin" "${CMAKE_CURRENT_SOURCE_DIR}/fonts/data/small.bin"
          "${CMAKE_CURRENT_SOURCE_DIR}/fonts/data/gb16.bin"
          "${PROJECT_SOURCE_DIR}/tools/charset/charset.tsv"
  COMMENT "Function-key label images from tools/labels"
  VERBATIM)
target_sources(fw_screen PRIVATE "${ORV_SCREEN_GEN}/message_texts.cpp" "${ORV_SCREEN_GEN}/label_images.cpp")
