#pragma once
// The view's values in the user's profile: QSettings("Brenu", "qel"),
// group "KV318": SQUEEZE (compact case), CAPSLOCK and KEYBOARD.
struct ViewProfile {
  int squeeze = 0;
  int caps_lock = 1;
  int keyboard = 1;
};

// Reads the three values; a missing or unreadable value takes its default.
// Values QSettings would decode as typed values ("@Variant(...)" and the
// like; never written here) are dropped from the file first, and a file
// over 64 KiB is renamed to "<name>.damaged".
ViewProfile view_profile_read();
void view_profile_write(const ViewProfile& profile);
// LOGDIALOG: whether the key-log window is open (written, never read).
void view_profile_write_log_dialog(int open);
