#pragma once
// Clean-up of the editor's table of measured values: the columns marked for
// removal (bit 0 of their node's flags) taken out. Emptying and deleting
// the whole table are geo_table_clear and geo_table_delete (editor state).
class GeomTableList;

// Every column whose node carries the removal mark is deleted with its
// node; the others keep their order. Null: nothing.
void geo_table_list_remove_marked(GeomTableList* table);
