#pragma once
// The stored record of a SimpleDataSet in a Geometry archive: capacity and
// count (u16 in a narrow archive, u32 in a wide one, big-endian), then each
// of the count values as 12 bytes (bytes 0-9, then the exponent word high
// byte first). The writer's counting pass counts the same sizes.
#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"

// The largest capacity a record may give: a narrow record's limit, and no
// set the model makes is larger.
constexpr uint32_t kDataSetMostValues = 65535;

void dataset_write(CPWriteFile& file, const SimpleDataSet& set);
// A new set with the record's values and an empty name, or null with the
// archive's error set (25): a count above the capacity, a capacity above
// kDataSetMostValues, values running past the item, or no memory for the
// array. Nothing is stored past the array.
SimpleDataSet* dataset_read(CPReadFile& file);
