// Names of the files beside a key-log script.
#include "host/keylog/scriptfiles/script_file_names.h"

namespace {
// Indexed by ScriptFileKind, so the order must match that enum.
constexpr const char16_t* kSuffixes[kScriptFileKinds] = {u".ans", u"_replay.ans", u".other", u"_replay.other",
                                                         u".cpi", u"_replay.cpi", u".txt"};
}  // namespace

std::u16string script_base_path(const std::u16string& path) {
  const size_t dot = path.rfind(u'.');
  const size_t separator = path.find_last_of(u"\\/");
  // The dot in "a.b/run" belongs to the folder, so that path is returned whole, while
  // "a.b/run.txt" gives "a.b/run".
  if (dot == std::u16string::npos || (separator != std::u16string::npos && dot < separator)) return path;
  return path.substr(0, dot);
}

ScriptFileNames script_file_names(const std::u16string& script) {
  ScriptFileNames names;
  const size_t separator = script.find_last_of(u"\\/");
  // A script path without a separator leaves folder empty.
  if (separator != std::u16string::npos) names.folder = script.substr(0, separator);
  names.base = script_base_path(script);
  // For "d/x.key" the base is "d/x", giving "d/x.ans", "d/x_replay.ans" and so on.
  for (int k = 0; k < kScriptFileKinds; ++k) names.path[k] = names.base + kSuffixes[k];
  return names;
}

bool script_file_is_expected(ScriptFileKind kind) {
  return kind == kExpectedAnswers || kind == kExpectedOthers || kind == kExpectedCaptures;
}
