# cmake -DOUT=FILE -DBINS=A;B;... -P font_data_digest.cmake
# Writes OUT: one comment line a file of BINS with its SHA-256.
set(text "// The digests of the embedded glyph tables (font_data.cmake).\n")
foreach(bin ${BINS})
  file(SHA256 "${bin}" digest)
  get_filename_component(name "${bin}" NAME)
  string(APPEND text "// ${name} ${digest}\n")
endforeach()
file(WRITE "${OUT}" "${text}")
