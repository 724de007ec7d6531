// A listed script and its files.
#include "host/keylog/scriptfiles/player_open_script.h"

#include <cerrno>

bool player_open_script(ScriptReader& reader, ScriptFiles& files, const std::u16string& script, std::string* why) {
  // Cleared so that an error left by an earlier call is not reported as the reason; if it stays 0,
  // the message says "cannot be read".
  errno = 0;
  if (!reader.open_script(script)) {
    *why = keylog_file_failure("cannot open", script, errno);
    files.close();
    return false;
  }
  // On failure this open closes its own files, so no close is needed here.
  if (files.open(script, ScriptOpenKind::kListed)) return true;
  *why = keylog_file_failure("cannot create", files.failed_path(), files.failed_error());
  return false;
}
