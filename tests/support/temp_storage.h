#pragma once
// A fresh storage root for a test: a new temporary Documents folder
// ("orv-<tag>-<pid>-<n>") with the storage folders made in it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/core/host_storage_paths.h"
#include "platform/paths.h"

inline void make_temp_storage(const std::string& tag, std::filesystem::path* docs,
                              std::filesystem::path* root) {
  static int counter = 0;
  *docs = std::filesystem::temp_directory_path() /
          ("orv-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(*docs);
  std::filesystem::create_directories(*docs);
  plat_set_documents_dir(docs->string());
  host_documents_path(1);
  host_make_storage_folders();
  *root = *docs / "Brenu" / "Sample Tavrox";
}
