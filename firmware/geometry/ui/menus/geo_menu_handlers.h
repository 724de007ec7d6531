#pragma once
// The handlers the Geometry menus bind to their command numbers. Each runs
// on the current workspace (nothing without one) and answers 1. Those that
// change the document save it afterwards whatever happened (geo_commit);
// Tangent, to the front, to the back and All Text do not save.
#include <cstdint>

// Animate.
int32_t geo_cmd_add_animation();
int32_t geo_cmd_replace_animation();
int32_t geo_cmd_add_trace();
int32_t geo_anim_edit_screen();
int32_t geo_cmd_animate_once();
int32_t geo_cmd_animate_repeat();
int32_t geo_cmd_add_table();
// Construct.
int32_t geo_cmd_perp_bisector();
int32_t geo_cmd_perpendicular();
int32_t geo_cmd_midpoint();
int32_t geo_cmd_intersection();
int32_t geo_cmd_angle_bisector();
int32_t geo_cmd_parallel();
int32_t geo_cmd_tangent();
int32_t geo_cmd_attached_angle();
// Transform: each waits for the pick its prompt asks for.
int32_t geo_cmd_reflection();
int32_t geo_translation_dialog();
int32_t geo_cmd_translate_by_vector();
int32_t geo_cmd_rotation();
int32_t geo_cmd_dilation();
// Option and Properties.
int32_t geo_text_dialog();
int32_t geo_cmd_expression();
int32_t geo_cmd_clear_constraints();
int32_t geo_cmd_show_all();
int32_t geo_cmd_hide();
int32_t geo_cmd_to_front();
int32_t geo_cmd_to_back();
int32_t geo_cmd_all_text();
int32_t geo_fade_dialog();
int32_t geo_store_picture();
