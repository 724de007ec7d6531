#pragma once
// Moving the stored view window sideways or up and down, each moved bound
// snapped to 13 digits so that repeated small steps keep bounds such as 2.3
// exact. The range check of the zoom commands applies; a window it refuses
// shows "Range ERROR" and stays.
#include <cstdint>

// By `pixels` dots in the direction of the key (UP 30018/30052, DOWN
// 30023/30053, LEFT 30020/30062, RIGHT 30021/30063): 0, or the error shown.
// The previous window is discarded and the box zoom forgotten.
int graph_pan_window(uint32_t key, int pixels);
// The X range by 24 dots (RIGHT: up, any other key: down), the box zoom kept.
int graph_pan_window_x(uint32_t key);
