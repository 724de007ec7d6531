#pragma once
// Shared by the copy and its error report.
#include "firmware/storage/fls/fls.h"

// The copy's target path (266 units): `target`, with the source's name
// appended when it ends with a backslash.
void fls_target_path(StoragePath source, StoragePath target, StorageUnit* out);
// The one target the user agreed to replace; the next copy onto it takes
// the permission (whatever its outcome).
void fls_allow_replace(StoragePath path);
int fls_replace_allowed_pending();
int fls_take_replace_permission(StoragePath path);
