// The region word of this calculator's pack headers.
#include "firmware/storage/oldmodel/oldmodel.h"
#include "host/core/host_settings.h"

uint16_t mem_format_stamp() {
  switch (host_region.load()) {
    case REGION_NORTH_AMERICA: return 0x3211;
    case REGION_FRANCE: return 0x2211;
    case REGION_CHINA: return 0x4211;
    default: return 0x0211;
  }
}
