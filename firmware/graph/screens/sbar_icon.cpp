// The status-bar icon of the graph family's screens.
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/graph/screens/screen_art.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
// Placed from the right edge of the status bar, one pixel in.
constexpr int16_t kFromRight = 2, kOffset = 1;
}  // namespace

void sbar_icon_select(int code) {
  const int k = code == 0 || code == 1 ? code : 2;
  g_sbar_app_icons[0] = {kSbarIconWidth, kSbarIconHeight, kSbarIconArt[k], kFromRight, kOffset};
}
