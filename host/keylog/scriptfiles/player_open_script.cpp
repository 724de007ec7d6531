// A listed script and its files.
#include "host/keylog/scriptfiles/player_open_script.h"

bool player_open_script(ScriptReader& reader, ScriptFiles& files, const std::u16string& script) {
  if (!reader.open_script(script)) {
    files.close();
    return false;
  }
  return files.open(script, ScriptOpenKind::kListed);
}
