// The Memo key's question about a Noterra document, asked of the notebook.
#include "firmware/browser/browse.h"
#include "firmware/browser/browse_internal.h"

namespace {
int32_t no_memo(const StorageUnit*) { return -1; }
BrowseMemoProbe g_memo_probe = no_memo;
}  // namespace

void browse_set_memo_probe(BrowseMemoProbe probe) { g_memo_probe = probe ? probe : no_memo; }

int browse_noterra_memo(const StorageUnit* path) { return g_memo_probe(path); }
