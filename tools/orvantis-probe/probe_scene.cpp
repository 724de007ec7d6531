// orvantis-probe scene NAME <headless options>: runs a test scene in place of
// the firmware, with the options of orvantis-headless.
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "host/headless/driver/run.h"
#include "host/headless/driver/scenes.h"
#include "host/typing/pc_typing.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

#include <map>

namespace {
// Set through probe_scene_bad_arguments while a scene runs and read once headless_main has
// returned, where it turns the exit status into 2.
std::atomic<bool> g_bad_arguments{false};

struct SceneEntry {
  ProbeScenePrepare prepare;
  const char* usage;
};
// The map is a local static because ProbeScene objects at namespace scope in other files fill it
// during static initialisation, whose order between files is not fixed. The first call builds it.
std::map<std::string, SceneEntry>& scenes() {
  static std::map<std::string, SceneEntry> s;
  return s;
}
}  // namespace

// The name is copied into the map but usage is kept as a pointer, so it must outlive the registry,
// as a string literal does. A second scene of the same name replaces the first.
ProbeScene::ProbeScene(const char* name, ProbeScenePrepare prepare, const char* usage) {
  scenes()[name] = {prepare, usage};
}

void probe_scene_list() {
  for (const auto& [name, e] : scenes()) std::printf("  scene %s %s\n", name.c_str(), e.usage);
}

namespace {
// A local static for the same reason as scenes().
std::map<std::string, std::vector<std::string>>& scene_options() {
  static std::map<std::string, std::vector<std::string>> s;
  return s;
}
bool scene_owns(const std::string& scene, const std::string& option) {
  auto it = scene_options().find(scene);
  if (it == scene_options().end()) return false;
  for (const auto& o : it->second)
    if (o == option) return true;
  return false;
}
}  // namespace

ProbeSceneOptions::ProbeSceneOptions(const char* name, std::vector<std::string> options) {
  scene_options()[name] = std::move(options);
}

std::string& probe_scene_load() {
  static std::string path;
  return path;
}

std::string& probe_scene_image() {
  static std::string path;
  return path;
}

void probe_scene_bad_arguments() { g_bad_arguments = true; }

bool probe_setup_pair(const std::string& s, std::pair<int, int>* out) {
  char* end = nullptr;
  const long n = std::strtol(s.c_str(), &end, 0);
  if (end == s.c_str() || *end != '=') return false;
  const char* v_text = end + 1;
  const long v = std::strtol(v_text, &end, 0);
  // The limits let a caller use the pair as an index into the setup record and a byte: "43=0x10"
  // gives {43, 16}. On failure out is left untouched.
  if (end == v_text || *end || n < 0 || n >= static_cast<long>(kSetupSize) || v < 0 || v > 255) return false;
  *out = {static_cast<int>(n), static_cast<int>(v)};
  return true;
}

ProbeScenePrepare probe_scene_find(const std::string& name) {
  auto it = scenes().find(name);
  return it == scenes().end() ? nullptr : it->second.prepare;
}

namespace {
// A scene writes the storage memory of its Documents folder. The probe is a
// checking tool: without --documents DIR (or ORVANTIS_DOCUMENTS) it works in
// a fresh folder of its own, removed afterwards, never in the user's own
// folder, where a running simulator holds the lock and the user's files live.
bool documents_named(const ProbeArgs& args) {
  // The bound leaves out a last word, so --documents without a value does not count as naming a
  // folder.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--documents") return true;
  const char* env = std::getenv("ORVANTIS_DOCUMENTS");
  return env && *env;
}

// Removes the folder when probe_scene_run returns, on its error paths too. The error_code form
// keeps a failed removal from throwing out of the destructor.
struct OwnDocuments {
  std::string path;
  ~OwnDocuments() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

bool make_own_documents(OwnDocuments& own) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvantis-probe-XXXXXX";
  // mkdtemp replaces the X characters in place, so afterwards pattern holds the real path.
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "scene: cannot make a Documents folder %s: %s\n", pattern.c_str(), std::strerror(errno));
    return false;
  }
  own.path = pattern;
  return true;
}
}  // namespace

// Sorts the words into three groups: the scene's own go to prepare, the file paths are kept in the
// probe_scene_ strings, and the rest goes to headless_main.
int probe_scene_run(const ProbeArgs& given) {
  if (given.empty()) return probe_usage("scene");
  ProbeArgs args = given;
  OwnDocuments own_documents;
  if (!documents_named(args)) {
    if (!make_own_documents(own_documents)) return 1;
    // Before the program switches after "--", if any.
    auto at = std::find(args.begin() + 1, args.end(), std::string("--"));
    // Without a "--" the search gives the end and the pair is appended. The search starts after
    // the scene name, which must stay args[0].
    args.insert(at, {"--documents", own_documents.path});
  }
  // A scene built into the headless driver wins over a registered one of the same name; prepare is
  // then null and its plain words pass through to argv.
  FirmwareEntry entry = headless_scene(args[0]);
  ProbeScenePrepare prepare = entry ? nullptr : probe_scene_find(args[0]);
  if (!entry && !prepare) return probe_usage("scene");
  size_t first = 1;
  ProbeArgs own;
  if (prepare)
    while (first < args.size() && args[first].rfind("--", 0) != 0 && args[first].rfind("/", 0) != 0)
      own.push_back(args[first++]);
  key_set_typing_hooks(pc_typing_hooks());  // --type as orvantis-headless types
  headless_allow_code_items(prepare != nullptr);  // CODE:N for the scenes' menus
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("scene"));
  for (size_t i = first; i < args.size(); ++i) {
    // Without a following value such an option falls through to the tests below.
    bool file = args[i] == "--image" || args[i] == "--load" || args[i] == "--state-at-end";
    if (file && i + 1 < args.size()) {
      (args[i] == "--image"  ? probe_scene_image()
       : args[i] == "--load" ? probe_scene_load()
                             : probe_scene_state_at_end()) = args[i + 1];
      ++i;
      continue;
    }
    if (prepare && scene_owns(args[0], args[i]) && i + 1 < args.size()) {
      own.push_back(args[i]);
      own.push_back(args[++i]);
      continue;
    }
    // Calls may also follow the options.
    if (prepare && args[i].rfind("--", 0) != 0 && call_known(args[i])) {
      own.push_back(args[i]);
      continue;
    }
    // argv points into the strings of args, so args must not change from here until headless_main
    // returns.
    argv.push_back(const_cast<char*>(args[i].c_str()));
  }
  // Called after the loop, so prepare gets the words from before and after the options together,
  // and the load and image paths are already set.
  if (prepare && !(entry = prepare(own))) return probe_usage("scene");
  if (!probe_scene_state_at_end().empty()) probe_scene_write_at_end();
  int status = headless_main(static_cast<int>(argv.size()), argv.data(), 1, entry);
  return g_bad_arguments ? 2 : status;
}

namespace {
ProbeCommand reg("scene", probe_scene_run, "echo|stall|keys [SCENE-ARG...] [headless options]");
}  // namespace
