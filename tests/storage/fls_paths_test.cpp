// The storage memory on its host folder: devices, path checks, names found
// without regard to case, and nothing reached outside the root.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "firmware/storage/fls/fls.h"
#include "tests/storage/fls_fixture.h"

namespace fs = std::filesystem;

using StoragePaths = StorageRoot;

TEST_F(StoragePaths, DeviceOfPath) {
  struct Case {
    const char* path;
    int device;
  } cases[] = {{"\\\\fls0\\a.txt", 1}, {"\\\\crd0\\a.txt", 2}, {"C:\\dir\\x", 3}, {"\\\\abcd\\x", 3},
               {"\\fls0\\x", -1},      {"ab", -1},           {"", -1},          {"fls0", 1}};
  for (const auto& c : cases) EXPECT_EQ(fls_device_of_path(P(c.path).data()), c.device) << c.path;
  auto card = P("\\\\crd0\\a.txt");
  int32_t size = 0;
  StorageFileInfo info{};
  EXPECT_EQ(fls_open(card.data(), 1), FLS_WRONG_DEVICE);
  EXPECT_EQ(fls_create(card.data(), 0, &size), FLS_WRONG_DEVICE);
  EXPECT_EQ(fls_delete(card.data()), FLS_WRONG_DEVICE);
  EXPECT_EQ(fls_stat(card.data(), &info), FLS_WRONG_DEVICE);
  // Host paths outside a folder picked in this run are refused.
  EXPECT_EQ(fls_open(P("C:\\etc\\passwd").data(), 1), FLS_WRONG_DEVICE);
  EXPECT_EQ(fls_open(P("Z:\\etc\\passwd").data(), 1), FLS_WRONG_DEVICE);
  EXPECT_EQ(fls_open(P("\\\\server\\share\\x").data(), 1), FLS_WRONG_DEVICE);
}

TEST_F(StoragePaths, LengthLimits) {
  // 265 units pass the length check (the file is then simply missing); 266 do not.
  std::string base = "\\\\fls0\\";
  auto units = [&](size_t n) { return base + std::string(n - base.size(), 'a'); };
  StorageFileInfo info{};
  std::string ok = units(265), too_long = units(266);
  // A component this long is more than a host name may hold, so use folders.
  for (size_t i = 7 + 200; i < ok.size(); i += 50) ok[i] = '\\', too_long[i] = '\\';
  EXPECT_EQ(fls_stat(P(ok).data(), &info), FLS_NOT_FOUND);
  EXPECT_EQ(fls_stat(P(too_long).data(), &info), FLS_BAD_PATH);
  EXPECT_EQ(fls_open(P(too_long).data(), 1), FLS_BAD_PATH);
  // Short in units, but each times sign takes two bytes on the host.
  std::string wide = base + std::string(130, '\xA9');
  int32_t size = 0;
  EXPECT_EQ(fls_create(P(wide).data(), 0, &size), FLS_BAD_PATH);
  std::string fits = base + std::string(100, '\xA9');
  EXPECT_EQ(fls_create(P(fits).data(), 0, &size), 0);
}

TEST_F(StoragePaths, UnsafeNamesNeverReachTheHost) {
  fs::path outside = docs_ / "outside";
  fs::create_directories(outside);
  fs::create_symlink(outside, root_ / "lnk");
  int32_t size = 0;
  const char* bad[] = {"\\\\fls0\\..\\x.txt", "\\\\fls0\\a/b",     "\\\\fls0\\.\\x.txt", "\\\\fls0\\a\\\\b",
                       "\\\\fls0\\a\x01.txt", "\\\\fls0\\a*b.txt", "\\\\fls0\\.orvantis-attributes"};
  for (const char* p : bad) {
    EXPECT_EQ(fls_create(P(p).data(), 0, &size), FLS_BAD_PATH) << p;
    EXPECT_EQ(fls_create(P(p).data(), kStorageModeFolder, nullptr), FLS_BAD_PATH) << p;
  }
  EXPECT_LT(fls_create(P("\\\\fls0\\lnk\\x.txt").data(), 0, &size), 0);
  EXPECT_LT(fls_open(P("\\\\fls0\\lnk\\x.txt").data(), 3), 0);
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(docs_ / "Brenu" / "x.txt"));
  // The link itself is removed, never what it points to.
  std::ofstream(outside / "keep.txt") << "k";
  EXPECT_EQ(fls_delete(P("\\\\fls0\\lnk").data()), 0);
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
  // The root itself is not removed.
  EXPECT_LT(fls_delete(P("\\\\fls0\\").data()), 0);
  EXPECT_TRUE(fs::exists(root_));
}

TEST_F(StoragePaths, NamesAreFoundWithoutCase) {
  put("Data.txt", "abc");
  int32_t size = 0;
  EXPECT_EQ(fls_create(P("\\\\fls0\\DATA.TXT").data(), 0, &size), FLS_EXISTS);
  StorageHandle h = fls_open(P("\\\\fls0\\data.txt").data(), 1);
  ASSERT_GE(h, 0);
  char buf[4] = {};
  EXPECT_EQ(fls_read(h, 0, buf, 3), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(fls_close(h), 0);
  EXPECT_EQ(fls_create(P("\\\\fls0\\Sub").data(), kStorageModeFolder, nullptr), 0);
  EXPECT_EQ(fls_create(P("\\\\fls0\\SUB").data(), kStorageModeFolder, nullptr), FLS_EXISTS);
  EXPECT_EQ(fls_create(P("\\\\fls0\\sub\\x.txt").data(), 0, &size), 0);
  EXPECT_TRUE(exists("Sub/x.txt"));
}

TEST_F(StoragePaths, HandlesCarryTheDevice) {
  int32_t size = 10;
  auto p = P("\\\\fls0\\h.bin");
  EXPECT_EQ(fls_open(p.data(), 2), FLS_NOT_FOUND);  // writing needs a file made first
  ASSERT_EQ(fls_create(p.data(), 0, &size), 0);
  EXPECT_EQ(get("h.bin"), std::string(10, '\0'));
  StorageHandle h = fls_open(p.data(), 3);
  ASSERT_GE(h, 0);
  EXPECT_EQ((h >> 24) & 0x0F, 1);
  EXPECT_EQ(fls_seek(h, 4), 4);
  EXPECT_EQ(fls_seek(h, -1), FLS_INVALID);
  EXPECT_EQ(fls_write(h, "xyz", 3), 3);
  EXPECT_EQ(fls_write(h, "xyz", 0), 0);
  EXPECT_EQ(fls_file_size(h), 10);
  char buf[3];
  EXPECT_EQ(fls_read(h, 4, buf, 3), 3);
  EXPECT_EQ(std::memcmp(buf, "xyz", 3), 0);
  EXPECT_EQ(fls_close(h), 0);
  EXPECT_EQ(fls_close(h), FLS_BAD_HANDLE);
  EXPECT_EQ(fls_write(h & 0x00FFFFFF, "x", 1), FLS_WRONG_DEVICE);
  EXPECT_EQ(fls_seek(h & 0x00FFFFFF, 0), FLS_WRONG_DEVICE);
}

TEST_F(StoragePaths, ReadOnlyFiles) {
  put("ro.txt", "r");
  ::chmod(host("ro.txt").c_str(), 0444);
  auto p = P("\\\\fls0\\ro.txt");
  EXPECT_EQ(fls_open(p.data(), 2), FLS_ACCESS_DENIED);
  EXPECT_EQ(fls_delete(p.data()), FLS_ACCESS_DENIED);
  EXPECT_EQ(fls_temp_name(p.data()), 0x4000 | 0x2000 | 0x1000);
  fls_protect_read_only = 0;
  EXPECT_EQ(fls_delete(p.data()), 0);
  fls_protect_read_only = 1;
  EXPECT_FALSE(exists("ro.txt"));
  put("rw.txt", "w");
  EXPECT_EQ(fls_temp_name(P("\\\\fls0\\rw.txt").data()), 0x4000 | 0x2000 | 0x8000);
  EXPECT_EQ(fls_temp_name(P("\\\\fls0\\none.txt").data()), 0x4000 | 0x8000);
  EXPECT_EQ(fls_check_disk_room(P("\\\\fls0\\rw.txt").data(), 1), 0);
}

TEST_F(StoragePaths, HostNamesThroughTheCharsetMapBothWays) {
  // Host name, the name a search lists, and whether that name opens it.
  struct Case {
    const char* host;
    const char* listed;
    bool opens;
  } cases[] = {
      {"\xC3\xA9t\xC3\xA9.py", "\xE6\x0At\xE6\x0A.py", true},  // e acute: partner 0x0A
      {"\xC5\x9A"
       "a.py",
       "\xE5\x2F"
       "a.py",
       true},  // S acute: partner '/'
      {"\xC5\x81"
       "b.py",
       "\xE5\x2A"
       "b.py",
       true},  // L stroke: partner '*'
      {"\xC3\x8C"
       "c.py",
       "\xE5\x0D"
       "c.py",
       true},  // I grave: partner CR
      {"\xC2\xB0"
       "d.py",
       "\x9C"
       "d.py",
       true},                                           // degree: one byte
      {"\xE4\xB8\xAD\xE6\x96\x87.py", "??.py", false},  // no calculator code
      {"caf\xE9.py", "caf?.py", false},                 // Latin-1, no UTF-8
      {"e\xCC\x81.py", "e?.py", false},                 // decomposed
      {"x\x7F.py", "x?.py", false},                     // DEL would lead a pair
  };
  for (const Case& c : cases) put(c.host, c.host);
  std::vector<std::string> listed = find_all("\\\\fls0\\*.py");
  for (const Case& c : cases) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), std::string(c.listed) + ":41"), listed.end()) << c.host;
    StorageHandle h = fls_open(P(std::string("\\\\fls0\\") + c.listed).data(), 1);
    if (!c.opens) {
      EXPECT_EQ(h, FLS_BAD_PATH) << c.host;
      continue;
    }
    ASSERT_GE(h, 0) << c.host;
    char buf[32] = {};
    EXPECT_EQ(std::string(buf, static_cast<size_t>(fls_read(h, 0, buf, sizeof buf))), c.host);
    fls_close(h);
  }
  // Patterns step whole characters: "?" takes a two-byte letter, and a
  // partner star is a letter, not a wildcard.
  EXPECT_EQ(find_all("\\\\fls0\\?t?.py"), (std::vector<std::string>{"\xE6\x0At\xE6\x0A.py:41"}));
  const std::vector<std::string> stroke = {
      "\xE5\x2A"
      "b.py:41"};
  EXPECT_EQ(find_all("\\\\fls0\\\xE5\x2A*"), stroke);
  // Created through a folder whose name holds the slash partner.
  int32_t size = 0;
  ASSERT_EQ(fls_create(P("\\\\fls0\\\xE5\x2F").data(), kStorageModeFolder, nullptr), 0);
  ASSERT_EQ(fls_create(P("\\\\fls0\\\xE5\x2F\\\xE6\x4F.py").data(), 0, &size), 0);
  EXPECT_TRUE(exists("\xC5\x9A/\xCF\x80.py"));
  // A lead byte without its partner names nothing.
  EXPECT_EQ(fls_create(P("\\\\fls0\\a\xE6").data(), 0, &size), FLS_BAD_PATH);
}
