#pragma once
// Record pieces that several relation and derived classes share.
#include <cstdint>

class CPWriteFile;
class CPReadFile;

// The u16 after the two references of gngon_point and gon_curve.
void geo_relation_write_u16(CPWriteFile& file, uint32_t value);
uint32_t geo_relation_read_u16(CPReadFile& file);
// A 1-byte bit-field block of two one-bit flags, first then second, padded
// with zero bits.
void geo_two_flags_write(CPWriteFile& file, bool first, bool second);
void geo_two_flags_read(CPReadFile& file, bool* first, bool* second);
