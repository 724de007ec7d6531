// The message layer reaches language files through the storage memory; it
// sits below storage, so storage hands it the three operations.
#include "firmware/screen/messages/msg_addin_file.h"
#include "firmware/storage/fls/fls.h"

namespace {
constexpr int kOpenRead = 1;
int32_t open_for_reading(const uint16_t* path) { return fls_open(path, kOpenRead); }
}  // namespace

void fls_install_message_files() { g_msg_storage = {open_for_reading, fls_read, fls_close}; }
