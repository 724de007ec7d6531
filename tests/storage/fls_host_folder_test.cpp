// Host paths (device 3): only under the folder picked in this run.
#include "firmware/storage/fls/fls.h"
#include "host/core/host_message.h"
#include "tests/storage/fls_fixture.h"

namespace fs = std::filesystem;

namespace {
struct PickingSink : HostSink {
  std::string answer;
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  bool pick_folder(const std::string&, std::string& out) override {
    if (answer.empty()) return false;
    out = answer;
    return true;
  }
};
}  // namespace

using StorageHostFolder = StorageRoot;

TEST_F(StorageHostFolder, OnlyThePickedFolder) {
  fs::path picked = docs_ / "picked";
  fs::path beside = docs_ / "beside";
  fs::create_directories(picked);
  fs::create_directories(beside);
  std::ofstream(beside / "secret.txt") << "s";
  PickingSink sink;
  host_set_sink(&sink);
  std::string out;
  EXPECT_EQ(fls_pick_host_folder("", out), 0);  // cancelled
  sink.answer = picked.string();
  ASSERT_EQ(fls_pick_host_folder("", out), 1);
  host_set_sink(nullptr);
  std::string z = fls_host_folder_path(out);
  ASSERT_EQ(z.rfind("Z:\\", 0), 0u);
  EXPECT_EQ(z.find('/'), std::string::npos);
  EXPECT_EQ(fls_create(P(z + "\\new.txt").data(), 0, nullptr), 0);
  EXPECT_TRUE(fs::exists(picked / "new.txt"));
  StorageHandle h = fls_open(P(z + "\\new.txt").data(), 2);
  ASSERT_GE(h, 0);
  EXPECT_EQ((h >> 24) & 0x0F, 3);
  EXPECT_EQ(fls_write(h, "hi", 2), 2);
  EXPECT_EQ(fls_close(h), 0);
  EXPECT_EQ(fls_delete(P(z + "\\new.txt").data()), 0);
  std::string beside_z = fls_host_folder_path(fs::canonical(beside).string());
  EXPECT_EQ(fls_open(P(beside_z + "\\secret.txt").data(), 1), FLS_WRONG_DEVICE);
  EXPECT_EQ(fls_open(P(z + "\\..\\beside\\secret.txt").data(), 1), FLS_BAD_PATH);
  EXPECT_EQ(fls_open(P("C:\\x.txt").data(), 1), FLS_WRONG_DEVICE);
  // The storage-only operations do not take host paths.
  StorageFileInfo info{};
  EXPECT_EQ(fls_stat(P(z).data(), &info), FLS_WRONG_DEVICE);
}

using StorageListing = StorageRoot;

TEST_F(StorageListing, CutNamesAndUnsearchableRoot) {
  put("ab\xC3\x97" "c.txt", "");   // "ab", the times sign, "c.txt"
  put("q\xE2\x82\xAC.txt", "");    // a character without a calculator code
  // The cut keeps the calculator's characters: the times sign lists as the
  // character page's code.
  EXPECT_EQ(find_all("\\\\fls0\\*.txt"), (std::vector<std::string>{"ab\xE5\xA6"
                                                                   "c.txt:41",
                                                                   "q?.txt:41"}));
  // Found by its calculator name.
  StorageFileInfo info{};
  EXPECT_EQ(fls_stat(P("\\\\fls0\\ab\xA9" "c.txt").data(), &info), 0);
  fs::remove_all(root_);
  uint32_t free_bytes = 0;
  EXPECT_EQ(fls_free_space(&free_bytes), 0);
  EXPECT_EQ(free_bytes, kStorageCapacity);
}
