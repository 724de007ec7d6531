// Data-set records of Geometry documents as main memory may bring them: the
// first byte picks the narrow (even) or wide (odd) integer form, the rest
// is an item of "@GEOM" read as one record. The reader must refuse counts
// above the capacity, capacities above the narrow limit and values past the
// item without storing beyond its array; what it accepted is interpolated,
// written back in two passes and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/datasets/geo_dataset_record.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
SimpleDataSet* read_set(const char* name, uint8_t wide) {
  CPReadMainMemFile reader(name);
  reader.wide_integers = wide;
  SimpleDataSet* set = dataset_read(reader);
  if ((set == nullptr) == (reader.error() == 0)) std::abort();  // refused exactly when an error is set
  return set;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool formatted = (mm_format(), mm_create_folder(kGeoDocumentFolder, nullptr), true);
  (void)formatted;
  if (size == 0) return 0;
  const uint8_t wide = data[0] & 1;
  fuzz_put_geo_item("FUZZ", data + 1, size - 1);
  SimpleDataSet* set = read_set("FUZZ", wide);
  if (!set) return 0;
  if (set->count() > static_cast<int32_t>(set->capacity) || set->capacity > kDataSetMostValues) std::abort();
  const RangeDataSet parameters(geo_num_zero(), geo_num_from_int(1), static_cast<uint32_t>(set->count()));
  for (int32_t k = 0; k + 1 < set->count(); ++k) {
    const DataSetPosition at = dataset_locate(parameters, geo_num_from_int(k));
    if (at.ok) dataset_interpolate(*set, at.index, at.fraction);
  }
  {
    CPWriteMainMemFile file("BACK");
    file.wide_integers = wide;
    for (int pass = 0; pass < 2; ++pass) {
      dataset_write(file, *set);
      if (pass == 0) file.begin_write_pass();
    }
  }
  SimpleDataSet* again = read_set("BACK", wide);
  if (!again || again->capacity != set->capacity || again->count() != set->count() ||
      (set->count() && std::memcmp(again->values, set->values, sizeof(BcdWork) * set->count()) != 0))
    std::abort();
  delete again;
  delete set;
  return 0;
}
