// The frame shared by the offscreen drawing tools (menu-art, face-art): the
// command line "TOOL OUTDIR", an offscreen Qt with DejaVu Sans loaded, the
// output folder, and the PNG writer.
#pragma once
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Starts Qt and makes the output folder. 0 when ready; otherwise the exit
// code: 2 for a wrong command line, 1 when the folder cannot be made.
inline int art_tool_start(int& argc, char** argv, const char* tool,
                          std::unique_ptr<QGuiApplication>* app, QDir* dir) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", tool);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  *app = std::make_unique<QGuiApplication>(argc, argv);
  QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  *dir = QDir(QString::fromLocal8Bit(argv[1]));
  if (!dir->exists() && !QDir().mkpath(dir->path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  return 0;
}

// Writes img as a 24-bit PNG named name + ".png"; false (with a message)
// when it cannot.
inline bool art_save_png(const QImage& img, const QDir& dir, const QString& name) {
  QString path = dir.filePath(name + ".png");
  if (img.convertToFormat(QImage::Format_RGB888).save(path, "PNG", 9)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}
