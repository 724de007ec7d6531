/*
 * Builds one message from an errno value and a path, and prints it before any box opens, so the
 * text is out even while the box waits. The box has no parent and needs no main window.
 */
#include "host/qt/storage_warning.h"

#include <QMessageBox>
#include <cstdio>
#include <cstring>

std::string qel_storage_unusable_text(const std::string& folder, int error) {
  return "The storage folder cannot be used: " + std::string(std::strerror(error)) + "\n" + folder;
}

void qel_warn_storage_unusable(const std::string& folder, int error, bool unattended) {
  const std::string text = qel_storage_unusable_text(folder, error);
  std::fprintf(stderr, "%s\n", text.c_str());
  if (unattended) return;
  QMessageBox::warning(nullptr, "Orvantis", QString::fromStdString(text), QMessageBox::Ok);
}
