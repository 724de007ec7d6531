#include "host/qt/view_profile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QStandardPaths>

namespace {
// Larger profiles are not ours: they are put aside unread.
constexpr qint64 kProfileLimit = 64 * 1024;

// Whether an INI value would be read back as a typed value: QSettings turns
// "@Variant(...)" (and its other @ forms) into a value by reading a binary
// stream whose sizes come from the file, so a damaged or crafted profile
// could ask for gigabytes. The profile's own values are plain numbers.
bool typed_value(const QByteArray& line) {
  const qsizetype eq = line.indexOf('=');
  if (eq < 0) return false;
  QByteArray value = line.mid(eq + 1).trimmed();
  if (value.startsWith('"')) value = value.mid(1);
  return value.startsWith('@');
}

// Drops the typed values (and the lines that continue them) from the
// profile before QSettings reads it; an oversized profile is renamed to
// "<name>.damaged" and the defaults apply.
void drop_typed_values(const QString& path) {
  QFile f(path);
  if (!f.exists()) return;
  if (f.size() > kProfileLimit) {
    QFile::remove(path + ".damaged");
    f.rename(path + ".damaged");
    return;
  }
  // Unbuffered: the file is read and written whole, in one call each.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
  const QList<QByteArray> lines = f.readAll().split('\n');
  f.close();
  QByteArray kept;
  bool dropped = false, continued = false;
  for (const QByteArray& line : lines) {
    const bool drop = continued || typed_value(line);
    continued = drop && line.trimmed().endsWith('\\');
    if (drop) {
      dropped = true;
      continue;
    }
    kept += line;
    kept += '\n';
  }
  if (!dropped) return;
  kept.chop(1);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) f.write(kept);
}

// The profile's file where QSettings("Brenu", "qel") keeps it on this
// system, found without a QSettings (which would read the file first).
QString profile_path() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Brenu/qel.conf";
}
int read_int(QSettings& s, const char* key, int fallback) {
  bool ok = false;
  int v = s.value(key, fallback).toInt(&ok);
  return ok ? v : fallback;
}
}  // namespace

ViewProfile view_profile_read() {
  drop_typed_values(profile_path());
  QSettings s("Brenu", "qel");
  s.beginGroup("KV318");
  ViewProfile p;
  p.squeeze = read_int(s, "SQUEEZE", 0);
  p.caps_lock = read_int(s, "CAPSLOCK", 1);
  p.keyboard = read_int(s, "KEYBOARD", 1);
  return p;
}

void view_profile_write(const ViewProfile& p) {
  drop_typed_values(profile_path());
  QSettings s("Brenu", "qel");
  s.beginGroup("KV318");
  s.setValue("SQUEEZE", p.squeeze);
  s.setValue("CAPSLOCK", p.caps_lock);
  s.setValue("KEYBOARD", p.keyboard);
  s.sync();
}

void view_profile_write_log_dialog(int open) {
  drop_typed_values(profile_path());
  QSettings s("Brenu", "qel");
  s.setValue("KV318/LOGDIALOG", open);
  s.sync();
}
