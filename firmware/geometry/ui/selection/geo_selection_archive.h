#pragma once
// A selection in a document record (a measurement keeps the one it shows):
// its menu code as a big-endian u32, then the class's own record (the kind
// as u32, its object references, its flags as u32 each).
#include <cstdint>

class CPReadFile;
class CPWriteFile;
class GeometrySelection;

// A new selection of the class of a menu code, every field zero; null for
// a code no class has (9, 10, 11, 20, above 25) or when memory runs out.
GeometrySelection* geo_selection_new(uint32_t menu_code);
// The menu code, then the selection's record (null writes nothing).
void geo_selection_write(CPWriteFile& file, GeometrySelection* s);
// The selection a record holds, one reference taken; null with the
// archive's error set when the record is damaged (an unknown code, an
// object of the wrong class) or cut short.
GeometrySelection* geo_selection_read(CPReadFile& file);
