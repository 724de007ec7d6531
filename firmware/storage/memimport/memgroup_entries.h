#pragma once
// What the import needs of the Memory-manager groups: the find and the
// delete of an entry of a named group.
// 0 when group `group` has an entry named `entry` (deleted first when
// `remove`), -1 when it has none.
int mm_entry_find_or_delete(const char* group, const char* entry, int remove);
