/*
 * Hands the read to the document's reader and returns its number unchanged.
 */
#include "firmware/geometry/numerics/number/geo_read_number.h"

BcdWork geo_read_number(CPReadFile& reader) { return reader.read_number(); }
