#pragma once
// Compressed data of the calculator's files: zlib streams (level 6, window
// 2^11, memory level 5) with zlib's memory taken from the firmware heap,
// moved between buffers and storage files in 4,096-byte blocks.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

constexpr uint32_t kSfileBlock = 4096;

// Called after every compressed block written to a file, with the file
// position where the block began and its length; tests watch the layout.
extern void (*sfile_block_written)(int64_t position, uint32_t size);

// zlib's result folded: 0, -2, -3, -4, -5, else -1.
int sfile_zlib_code(int zlib_result);
// The file scramble of compressed bytes and its inverse.
uint8_t sfile_scramble_byte(uint8_t b);
uint8_t sfile_unscramble_byte(uint8_t b);

int sfile_compress_buffer(void* destination, uint32_t* destination_size, const void* source, uint32_t source_length);
int sfile_uncompress_buffer(void* destination, uint32_t* destination_size, const void* source,
                            uint32_t source_length);
int sfile_deflate_to_file(StorageHandle handle, const void* source, uint32_t source_length, uint32_t* total_out,
                          int scramble);
int sfile_inflate_from_file(StorageHandle handle, int32_t* position, void* destination, uint32_t destination_size,
                            int unscramble);
// The same, also giving the number of bytes written to the destination.
int sfile_inflate_from_file_counted(StorageHandle handle, int32_t* position, void* destination,
                                    uint32_t destination_size, int unscramble, uint32_t* produced);
// The same, reading the file `chunk` bytes at a time.
int sfile_inflate_from_file_chunked(StorageHandle handle, int32_t* position, void* destination,
                                    uint32_t destination_size, int unscramble, uint32_t chunk, uint32_t* produced);
// The compressed length of a buffer, 0 on any failure.
uint32_t sfile_deflate_buffer(const void* source, uint32_t length, int level);
int sfile_deflate_measure(const void* source, uint32_t length, uint8_t* block, uint32_t* total_out);
