/*
 * The view is returned by value and zeroed before the reader runs, so a null screen also gives
 * zeros.
 */
#include "firmware/statgraph/services/sgraph_view_services.h"

namespace {
SgraphViewReader g_reader = nullptr;
}  // namespace

void sgraph_install_view_reader(SgraphViewReader reader) { g_reader = reader; }

SgraphView sgraph_view_of(const GraphScreen* screen) {
  SgraphView v{};
  if (g_reader && screen) g_reader(screen, &v);
  return v;
}
