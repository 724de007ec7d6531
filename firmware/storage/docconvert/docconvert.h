#pragma once
// Byte-order conversion of structures that carry items: memory images (the
// folder regions that Noterra documents and work files copy), the memory
// packages inside application strips, Noterra documents, the Rov-Uvudov
// history and spreadsheet sheets. Each walk hands the items it finds to the
// item conversion (firmware/storage/byteorder) and, like it, stays inside
// its span: a count, offset or size that points outside stops the walk with
// `kConvertStopped`.
#include <cstdint>

#include "firmware/storage/byteorder/byteorder.h"

constexpr uint32_t kImageHeaderSize = 16;
constexpr uint32_t kFolderBlockHeaderSize = 16;
constexpr uint32_t kImageItemEntrySize = 20;

// The 16-byte image header: u32 at 0 and 4, u16 at 8 (block count), 10, 14.
// Its own inverse: called before the block walk in direction 0, after it in 1.
ConvertResult sfile_convert_image_header(ConvertSpan header);

// The folder blocks of an image, as many as the header's block count says
// (read in memory order: call it with the header already converted in
// direction 0, not yet converted in direction 1).
ConvertResult sfile_image_convert(ConvertSpan blocks, ConvertSpan header, int direction);

// A memory package; `length_out` (may be null) gets its length in bytes (4
// for an empty package).
ConvertResult sfile_convert_package(ConvertSpan package, int direction, ConvertContext* context,
                                    uint32_t* length_out);

ConvertResult sfile_convert_notr_document(ConvertSpan document, int direction, ConvertContext* context);
ConvertResult sfile_convert_rovuv_history(ConvertSpan history, int direction, ConvertContext* context);
ConvertResult sfile_convert_sheet(ConvertSpan sheet, int direction, ConvertContext* context);
