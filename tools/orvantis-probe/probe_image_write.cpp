// The --image file of the commands that leave main memory behind them.
#include "firmware/storage/mainmem/mainmem.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/probe.h"

int probe_write_image(const std::string& path) {
  // The replacement renames a new file into place: aimed at the link's
  // file, it leaves the link as it was.
  return plat_write_file_atomic(plat_link_target(path), mm_area(), kMmSize) == 0 ? 0 : -1;
}
