#pragma once
// Opening a script of the list: the script itself for the reader, then its
// family of files as a listed script.
#include <string>

#include "host/keylog/script_reader.h"
#include "host/keylog/scriptfiles/script_files.h"

// True when the script's lines are read and its needed files are open;
// false otherwise, with `why` naming the file and the system's reason
// ("cannot create DIR/x.txt: Is a directory"), and then none of its files
// stays open.
bool player_open_script(ScriptReader& reader, ScriptFiles& files, const std::u16string& script, std::string* why);
