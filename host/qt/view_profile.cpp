#include "host/qt/view_profile.h"

#include <QSettings>

namespace {
int read_int(QSettings& s, const char* key, int fallback) {
  bool ok = false;
  int v = s.value(key, fallback).toInt(&ok);
  return ok ? v : fallback;
}
}  // namespace

ViewProfile view_profile_read() {
  QSettings s("Brenu", "qel");
  s.beginGroup("KV318");
  ViewProfile p;
  p.squeeze = read_int(s, "SQUEEZE", 0);
  p.caps_lock = read_int(s, "CAPSLOCK", 1);
  p.keyboard = read_int(s, "KEYBOARD", 1);
  return p;
}

void view_profile_write(const ViewProfile& p) {
  QSettings s("Brenu", "qel");
  s.beginGroup("KV318");
  s.setValue("SQUEEZE", p.squeeze);
  s.setValue("CAPSLOCK", p.caps_lock);
  s.setValue("KEYBOARD", p.keyboard);
  s.sync();
}

void view_profile_write_log_dialog(int open) {
  QSettings s("Brenu", "qel");
  s.setValue("KV318/LOGDIALOG", open);
  s.sync();
}
