#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace project {

// A file type offered as a dialog filter. The program uses only the name and the extensions;
// the other attributes are descriptive.
struct FileType {
  QString name;
  QStringList extensions;  // each with its leading "."
  QString macType;
  QString macCreator;
  QString mimeType;
  bool imported = false;
  QString conformsTo;
  QString uti;

  // The extensions joined with ";", e.g. ".mp3;.wav;.aac".
  QString ExtensionsText() const;
};

// The program's three file types, made once on first use and never changed.
class FileTypeGroup1 final {
 public:
  FileTypeGroup1() = delete;
  static const FileType& Settings();             // "Settings", ".tavrel"
  static const FileType& Audiobook();            // "M4B Audiobook", ".m4b"
  static const FileType& AudioInput();           // "audio", ".mp3;.wav;.aac"
  static const QList<FileType>& AllFileTypes();  // in that order
};

}  // namespace project
