/*
 * Works out output file paths as text and creates a missing output folder, with no dialog or
 * window involved.
 */
#include "project/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "platform/core/file_item.h"

namespace project {

QString DefaultOutputFilePath(const QString& documentsFolder) {
  if (documentsFolder.isEmpty()) return {};
  return QDir::toNativeSeparators(
      QDir(QDir::fromNativeSeparators(documentsFolder)).filePath(QStringLiteral("audiobook.m4b")));
}

QString SuggestedOutputFileName(const QString& title) {
  return platform::FileNameFromText(title.trimmed()) + QStringLiteral(".m4b");
}

std::optional<QString> EnsureOutputFolder(const QString& outputFilePath) {
  if (outputFilePath.isEmpty()) return std::nullopt;
  // Making the path absolute and clean first lets a relative path resolve against the current
  // folder, and lets the root test below recognise a bare root.
  const QString absolute =
      QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(outputFilePath)).absoluteFilePath());
  if (QDir(absolute).isRoot()) return std::nullopt;
  const QString parent = QFileInfo(absolute).absolutePath();
  if (QFileInfo::exists(parent)) return std::nullopt;
  std::error_code error;
  // create_directory makes one level only, and the error_code overload reports a failure through
  // error instead of throwing.
  std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(parent).toStdString()), error);
  if (error) {
    return QString::fromStdString(error.message()) + QStringLiteral(": ") + QDir::toNativeSeparators(parent);
  }
  return std::nullopt;
}

}  // namespace project
