#pragma once
// The columns of the editor's measurement table as the table screens read
// them: count, column c (from 1), its rows as stored values.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

class DataSet;
class GeomTableList;

int32_t geo_table_count(const GeomTableList* table);
// Column c (1..count), or null.
DataSet* geo_table_column(const GeomTableList* table, int32_t c);
// The longest column's row count.
int32_t geo_table_longest(const GeomTableList* table);
// Row i (from 0) of a column as a stored value (an error value as
// {0xF0, code}).
CalcValue geo_table_value(const DataSet* column, int32_t i);
// The column unlinked from the table and freed.
void geo_table_remove(GeomTableList* table, DataSet* column);
