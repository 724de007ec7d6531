// The browser's Memo key asks the document file through the notebook's probe.
#include "firmware/browser/browse.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/probe/notr_probe.h"

void notr_install_services() { browse_set_memo_probe(notr_file_has_memo); }
