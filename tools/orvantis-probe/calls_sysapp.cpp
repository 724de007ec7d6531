// Calls of the System application's screens and resets for the probe's
// call table; the confirmations wait for keys, so they run under
// `scene popup`. Paths are texts widened to 16-bit units.
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Runs System application screens, resets and file calls by name, with thin wrappers for functions
// without arguments and with one number. The argument list is checked in full first, so a line
// with stray arguments does not start a screen or a reset. The screens share the settings globals,
// which sysapp_set_settings can fill beforehand. Handlers for void functions leave no result text
// and only return true.
bool plain(CallArgs& a, void (*fn)()) {
  if (!a.end()) return false;
  fn();
  return true;
}

// The one name is both pasted into the variable name and turned into the registered text, so
// sysapp_format_sd becomes r_sysapp_format_sd and the text always matches the function called.
#define SYSAPP_PLAIN(name) CallRegister r_##name(#name, [](CallArgs& a) { return plain(a, name); }, "")
SYSAPP_PLAIN(sysapp_display_screen);
SYSAPP_PLAIN(sysapp_brightness_bar);
SYSAPP_PLAIN(sysapp_battery_screen);
SYSAPP_PLAIN(sysapp_reset_screen1);
SYSAPP_PLAIN(sysapp_reset_screen2);
SYSAPP_PLAIN(sysapp_wait_exit);
SYSAPP_PLAIN(sysapp_reset_setup);
SYSAPP_PLAIN(sysapp_reset_main_memory);
SYSAPP_PLAIN(sysapp_reset_addin);
SYSAPP_PLAIN(sysapp_initialize_all);
SYSAPP_PLAIN(sysapp_format_sd);
#undef SYSAPP_PLAIN

bool one_number(CallArgs& a, void (*fn)(uint32_t)) {
  uint32_t v;
  if (!a.u32(v) || !a.end()) return false;
  fn(v);
  return true;
}
CallRegister r_manager("sysapp_manager_screen", [](CallArgs& a) { return one_number(a, sysapp_manager_screen); },
                       "PAGE");
CallRegister r_power("sysapp_power_screen", [](CallArgs& a) { return one_number(a, sysapp_power_screen); },
                     "SELECTED");
CallRegister r_user("sysapp_user_name_screen", [](CallArgs& a) {
  char *name, *organization;
  if (!a.text(name) || !a.text(organization) || !a.end()) return false;
  // The record is filled by position and holds pointers only, so it and both texts must last until
  // the screen returns; they do, as the call happens inside this handler.
  const SysappUserRecord user = {name, organization};
  sysapp_user_name_screen(&user);
  return true;
}, "\"NAME\" \"ORGANIZATION\"");
CallRegister r_ask("sysapp_ask_delete_addins", [](CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(sysapp_ask_delete_addins());
  return true;
}, "");
CallRegister r_kind("sysapp_file_kind", [](CallArgs& a) {
  char* path;
  if (!a.text(path) || !path || !a.end()) return false;
  // The widened path is a temporary that lives to the end of this statement. Keeping its data()
  // pointer in a variable for a later line would leave it dangling.
  a.result_int(sysapp_file_kind(fls_path_from_text(path).data()));
  return true;
}, "\"PATH\"");
CallRegister r_delete("sysapp_delete_files", [](CallArgs& a) {
  uint32_t kind;
  if (!a.u32(kind) || !a.end()) return false;
  a.result_int(sysapp_delete_files(kind));
  return true;
}, "KIND");
// The settings the screens show, set for a run.
CallRegister r_settings("sysapp_set_settings", [](CallArgs& a) {
  uint32_t power;
  uint8_t backlight, brightness, battery;
  // All four numbers go to locals first, so a line with a bad last argument leaves every setting
  // as it was. The last three must fit in a byte.
  if (!a.u32(power) || !a.u8(backlight) || !a.u8(brightness) || !a.u8(battery) || !a.end()) return false;
  // These are globals, so the values stay for later calls in the same run; set them before drawing
  // a screen that shows them.
  g_power_off_time = power;
  g_backlight_duration = backlight;
  g_brightness = brightness;
  g_battery_type = battery;
  return true;
}, "POWER BACKLIGHT BRIGHTNESS BATTERY");
}  // namespace
