/*
 * Gives each storage test its own folder on the host and lets it look at that folder from two
 * sides. The fls calls under test take paths built by P, while put, get and exists go straight to
 * the host files, so a result can be checked without trusting the calls that made it. Searches are
 * flattened into texts that compare in one step.
 */
#pragma once
// A fresh storage root for each test: a temporary Documents folder with
// Brenu/Sample Tavrox/ in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/storage/fls/fls.h"
#include "platform/paths.h"
#include "tests/support/temp_storage.h"

class StorageRoot : public testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("fls", &docs_, &root_);
    // Tests may clear this global, so it is set again before each one.
    fls_protect_read_only = 1;
  }
  void TearDown() override {
    std::error_code ec;
    // Tests take write permission away, which could stop the removal below, so the owner's rights
    // come back first.
    for (auto& e : std::filesystem::recursive_directory_iterator(docs_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(docs_, ec);
  }

  static std::vector<StorageUnit> P(const std::string& text) { return fls_path_from_text(text); }
  std::filesystem::path host(const std::string& rel) const { return root_ / rel; }
  void put(const std::string& rel, const std::string& bytes) const {
    std::ofstream(host(rel), std::ios::binary) << bytes;
  }
  // A missing file also reads as "", so an empty answer does not prove that the file exists.
  std::string get(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Looks at the link itself, so a link that leads nowhere still exists.
  bool exists(const std::string& rel) const { return std::filesystem::exists(std::filesystem::symlink_status(host(rel))); }

  // Every entry of a search, as "name:type" texts.
  std::vector<std::string> find_all(const std::string& pattern) {
    std::vector<std::string> out;
    StorageFileInfo info{};
    std::vector<StorageUnit> name(kStoragePathLimit + 1, 0);
    int32_t search = -1;
    auto p = P(pattern);
    int r = fls_find_first(p.data(), &info, name.data(), &search);
    while (r == 0) {
      std::string n;
      // The name ends at 0 or at 0xFFFF, whichever comes first.
      for (int i = 0; name[i] && name[i] != 0xFFFF; ++i) n += static_cast<char>(name[i]);
      char t[16];
      std::snprintf(t, sizeof t, ":%x", info.type);
      out.push_back(n + t);
      r = fls_find_next(search, &info, name.data(), 1);
    }
    if (search >= 0) fls_find_close(search);
    return out;
  }

  std::filesystem::path docs_, root_;
};
