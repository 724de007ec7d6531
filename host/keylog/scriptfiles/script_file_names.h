#pragma once
// The family of files beside a key-log script, named after it: expected and
// replayed answers, others and screen captures, and the result text. "/" and
// "\" both separate folders in the script's path.
#include <string>

enum ScriptFileKind {
  kExpectedAnswers,   // base + ".ans"
  kReplayedAnswers,   // base + "_replay.ans"
  kExpectedOthers,    // base + ".other"
  kReplayedOthers,    // base + "_replay.other"
  kExpectedCaptures,  // base + ".cpi"
  kReplayedCaptures,  // base + "_replay.cpi"
  kResultText,        // base + ".txt"
  kScriptFileKinds
};

struct ScriptFileNames {
  std::u16string folder;  // the text before the last separator
  std::u16string base;    // the path without its extension
  std::u16string path[kScriptFileKinds];
};

// The path without its extension: the text before the last "." when that
// dot follows the last separator, otherwise the whole path.
std::u16string script_base_path(const std::u16string& path);
ScriptFileNames script_file_names(const std::u16string& script);
// True for the files that a run only reads (they may be missing).
bool script_file_is_expected(ScriptFileKind kind);
