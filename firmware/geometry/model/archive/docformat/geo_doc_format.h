#pragma once
// Geometry documents in main memory: items of folder "@GEOM", type 212,
// holding root reference 1 and the document record (version 2 written;
// versions 0 and 1 read). A save writes the whole item under a temporary
// name first and then replaces the old item in one main-memory operation,
// so a failed save keeps the old bytes. An item that could not be read
// (a newer version, damaged data) is never saved over until a load of it
// succeeds.
#include <cstdint>

class CPReadFile;
class CPWriteMainMemFile;
class GeoEditorState;

constexpr uint16_t kGeoDocumentVersion = 2;

// What the last load found: whether a document was read without error and
// installed, and the file system's error (0 for none).
struct GeoDocLoadResult {
  bool loaded = false;
  bool installed = false;
  int32_t error = 0;
};

// A field of n bits of the document record (the next block first when the
// current one holds fewer than n bits).
uint32_t geo_doc_read_field(CPReadFile& file, int32_t n);
// Saves the current editor state's document as the item; true on success.
// error_out (when given) receives the error code (0 on success).
bool geo_doc_save(const char* item_name, int32_t* error_out = nullptr);
// The view state into the document, counting pass, sizing, writing pass.
void geo_doc_write_passes(CPWriteMainMemFile& file, GeoEditorState* editor);
// Loads the item named by the current item name into the editor state.
GeoDocLoadResult geo_doc_load(GeoEditorState* editor);
// Reads the root of an open archive and installs the document read.
GeoDocLoadResult geo_doc_read_root(CPReadFile& file, GeoEditorState* editor);
// The error that keeps an item from being saved over (0: none).
int32_t geo_doc_save_refusal(const char* item_name);
// What the last geo_doc_load found.
const GeoDocLoadResult& geo_doc_last_load();
