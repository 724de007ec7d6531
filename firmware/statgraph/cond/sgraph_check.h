#pragma once
// The check of a graph's data before it is drawn or calculated: the lists it
// needs exist, agree in length, hold real numbers and are enough for the
// type. Lists are numbers of the current list file; 0 is "none" for the
// optional ones. Codes: 4 the spreadsheet's conditions cannot be read, 9
// lengths differ, 25 a complex list, 30 a Bar graph with Data3 but no
// Data2, 77 no data, 78 a Pie list of more than 20 elements, 79 fewer data
// than the type needs.
#include <cstdint>

// 1 when each given list holds only real numbers, else 0.
int sgraph_lists_real(uint16_t first, uint16_t second, uint16_t third);
// The smaller count of X and Y (Y 0: X's); 0 when a given list is empty.
int32_t sgraph_count_xy(uint16_t x, uint16_t y);
// The same with X the slot's point list STAT(10s+5) for a slot s above 0.
int32_t sgraph_count_xy_work(int slot, uint16_t x, uint16_t y);
// The common count; 0 when a given list is empty, -1 when counts differ.
int32_t sgraph_count_bar(uint16_t data1, uint16_t data2, uint16_t data3);
// The same for a regression's lists; type 20 leaves Y out.
int32_t sgraph_count_reg(uint16_t x, uint16_t y, uint16_t freq, uint16_t type);

// `extended` may be null (Pie and Bar then pass unchecked).
int sgraph_check_graph_data(int slot, const uint8_t* cond, const uint8_t* extended);
int sgraph_check_reg_count(uint16_t type, uint16_t x, uint16_t y, uint16_t freq);
