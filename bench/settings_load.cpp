// Cost of loading a project whose track lines hold many "|" against a plain one with as many
// lines. A "|" may belong to a path, so the loader checks left sides against the file system;
// those checks must not make the crafted file much slower than the plain one (target ratio at
// most 1.3). Both files are loaded with project::LoadSettingsFile, as the window loads them.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "project/settings_file.h"

namespace {

constexpr int kLines = 34'379;
constexpr int kRuns = 5;

// A settings file of kLines track lines, each `line`.
QString WriteProject(const QTemporaryDir& dir, const char* name, const QByteArray& line) {
  QByteArray data("[Settings]\r\nTitle=Bench\r\nOutputPath=/o.m4b\r\nOutputField=/o.m4b\r\n\r\n[Tracks]\r\n");
  data.reserve(data.size() + (line.size() + 2) * kLines);
  for (int i = 0; i < kLines; ++i) data += line + "\r\n";
  const QString path = dir.filePath(QString::fromUtf8(name));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) return {};
  return path;
}

// One load's time in seconds, the release of its result included; negative when the load fails
// or reads the wrong number of lines.
double LoadSeconds(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  try {
    if (project::LoadSettingsFile(path).trackLines.size() != kLines) return -1;
  } catch (const std::exception& e) {
    std::printf("load of %s failed: %s\n", qPrintable(path), e.what());
    return -1;
  }
  return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

}  // namespace

int main() {
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  QByteArray crafted;
  for (int i = 0; i < 39; ++i) crafted += "/x|";
  crafted += "t";  // 40 pieces
  const QString craftedFile = WriteProject(dir, "crafted.tavrel", crafted);
  const QString plainFile = WriteProject(dir, "plain.tavrel", "/x|t");
  if (craftedFile.isEmpty() || plainFile.isEmpty()) return 1;

  // Runs alternate, so that a slow moment of the machine falls on both; the best of each counts.
  double craftedSeconds = 1e9;
  double plainSeconds = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const double crafted = LoadSeconds(craftedFile);
    const double plain = LoadSeconds(plainFile);
    if (crafted < 0 || plain < 0) return 1;
    craftedSeconds = std::min(craftedSeconds, crafted);
    plainSeconds = std::min(plainSeconds, plain);
  }
  std::printf("%d track lines, best of %d loads\n", kLines, kRuns);
  std::printf("crafted (%6.2f MB, 40 pieces a line): %8.3f s\n",
              static_cast<double>(QFile(craftedFile).size()) / 1e6, craftedSeconds);
  std::printf("plain   (%6.2f MB, \"/x|t\" lines):     %8.3f s\n",
              static_cast<double>(QFile(plainFile).size()) / 1e6, plainSeconds);
  std::printf("ratio crafted/plain: %.2f (target at most 1.3)\n", craftedSeconds / plainSeconds);
  return 0;
}
