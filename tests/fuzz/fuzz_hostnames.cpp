// Host file names from outside: a file whose name is any bytes a Linux name
// may hold, listed through the storage memory's search, reached again by the
// name the search gave, and the name's conversions on their own; the same
// bytes as a calculator name (lead bytes and partners such as 0x0A, 0x2F,
// 0x2A, 0x5C among them) looked up the other way and cut as the transfer
// boxes' captions.
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/dialogs/progress/transfer_caption.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/storage/fls/fls_internal.h"
#include "firmware/storage/fls/fls_names.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A Linux name: no '/', no zero byte, at most 255 bytes.
  std::string name;
  for (size_t i = 0; i < size && name.size() < 255; ++i)
    if (data[i] != '/' && data[i] != 0) name += static_cast<char>(data[i]);
  fls::host_to_calc(name);
  std::vector<uint8_t> calc(name.begin(), name.end());
  calc.push_back(0);
  std::vector<uint8_t> file(3 * calc.size() + 1);
  fls_host_file_name(calc.data(), file.data());
  if (name.empty() || name == "." || name == "..") return 0;

  const std::filesystem::path folder = std::filesystem::path(fuzz_storage_root()) / "n";
  fuzz_put("n/" + name, data, size);
  std::vector<StorageUnit> found(kStoragePathLimit + 1, 0);
  StorageFileInfo info{};
  int32_t search = -1;
  for (int r = fls_find_first(fuzz_path("\\\\fls0\\n\\*").data(), &info, found.data(), &search); r == 0;
       r = fls_find_next(search, &info, found.data(), 1)) {
    std::vector<StorageUnit> path = fuzz_path("\\\\fls0\\n\\");
    path.pop_back();  // its end mark
    for (size_t i = 0; i < found.size() && found[i] && found[i] != 0xFFFF; ++i) path.push_back(found[i]);
    path.push_back(0);
    fls_get_attributes(path.data());
    StorageHandle h = fls_open(path.data(), 1);
    if (h >= 0) fls_close(h);
  }
  if (search >= 0) fls_find_close(search);
  std::vector<StorageUnit> as_calc = fuzz_path("\\\\fls0\\n\\");
  as_calc.pop_back();
  for (size_t i = 0; i < size && as_calc.size() < kStoragePathLimit + 2; ++i) as_calc.push_back(data[i]);
  as_calc.push_back(0);
  // The transfer captions of the name: whole characters inside their buffer.
  char captions[2][kTransferNameSize];
  csv_shorten_name(captions[0], as_calc.data());
  captions[1][0] = 0;
  transfer_caption_add(captions[1], reinterpret_cast<const char*>(calc.data()), kCaptionWhole, 17);
  for (const char* caption : captions)
    for (const char* p = caption; *p; ++p)
      if (str_is_lead_byte(static_cast<uint8_t>(*p)) && !*++p) __builtin_trap();
  StorageFileInfo stat{};
  fls_stat(as_calc.data(), &stat);
  StorageHandle h = fls_open(as_calc.data(), 1);
  if (h >= 0) fls_close(h);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
