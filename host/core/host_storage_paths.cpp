#include "host/core/host_storage_paths.h"

#include <cstring>
#include <filesystem>
#include <list>
#include <mutex>

#include "platform/fs.h"
#include "platform/paths.h"

namespace {
std::mutex g_docs_mutex;
char* g_documents = nullptr;
// Every buffer handed out stays alive and reachable: the firmware may
// still hold an old one.
std::list<std::string> g_documents_buffers;

const char kStorageSubdir[] = "Brenu/Sample Tavrox";
}  // namespace

const char* host_documents_path(int operation) {
  std::lock_guard<std::mutex> lock(g_docs_mutex);
  if (operation == 0 || operation == 1) {
    // The old buffer is kept alive: the firmware may still hold it.
    g_documents = nullptr;
    if (operation == 0) return nullptr;
    std::string docs = plat_documents_dir();
    if (!docs.empty()) docs += '/';
    g_documents = g_documents_buffers.emplace_back(std::move(docs)).data();
  }
  return g_documents;
}

std::string host_storage_folder_of(const std::string& docs) { return docs + kStorageSubdir; }

int host_make_storage_folder_of(const std::string& docs) {
  // The Documents folder itself too, with any missing parent: a fresh
  // account may have none yet.
  std::error_code ec;
  std::filesystem::create_directories(host_storage_folder_of(docs), ec);
  return ec.value();
}

std::string host_storage_root() {
  const char* docs = host_documents_path(2);
  return host_storage_folder_of(docs ? docs : "") + '/';
}

void host_make_storage_folders() {
  const char* docs = host_documents_path(2);
  if (!docs || !*docs) return;
  host_make_storage_folder_of(docs);
}

int host_full_path_ansi(char* buffer) {
  std::string root = host_storage_root();
  if (root.size() >= kHostRootBufferSize) root.resize(kHostRootBufferSize - 1);
  std::memcpy(buffer, root.c_str(), root.size() + 1);
  return static_cast<int>(root.size()) + 1;
}
