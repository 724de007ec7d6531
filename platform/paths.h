#pragma once
// Well-known folders of the host. All results end without a slash.
#include <string>

std::string plat_current_dir();
// The folder of the running program file.
std::string plat_program_dir();
// The user's runtime folder for sockets ($XDG_RUNTIME_DIR/orvantis, else
// /tmp/orvantis-<uid>), created owner-only when missing; "" when it exists
// but is not the user's own owner-only folder.
std::string plat_runtime_dir();
// The user's Documents folder: $ORVANTIS_DOCUMENTS, else the XDG documents
// folder, else ~/Documents. Empty when none can be found.
std::string plat_documents_dir();
// Overrides the Documents folder for this process (the --documents option).
void plat_set_documents_dir(const std::string& dir);
