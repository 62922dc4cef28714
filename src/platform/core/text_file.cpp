/*
 * Reads and writes whole text files as UTF-8 through QFile, throwing IOError with the native path
 * and Qt's error text on each failure. Both writers encode their text and pass the bytes to
 * WriteBytes, which truncates the file and then checks the write, the flush and the close in turn,
 * since a failure can surface at any of these steps.
 */
#include <QFile>
#include <QStringEncoder>

#include "platform/core/file_item.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

void WriteBytes(const FileItem& file, const QByteArray& bytes) {
  if (file.IsNull()) throw IOError(u"Cannot write: no file given"_s);
  QFile out(file.Path());
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw IOError(u"Cannot write "_s + file.NativePath() + u" ("_s + out.errorString() + u')');
  }
  if (out.write(bytes) != bytes.size() || !out.flush()) {
    throw IOError(u"Cannot write "_s + file.NativePath() + u" ("_s + out.errorString() + u')');
  }
  out.close();
  if (out.error() != QFileDevice::NoError) {
    throw IOError(u"Cannot write "_s + file.NativePath() + u" ("_s + out.errorString() + u')');
  }
}

}  // namespace

QString ReadTextFile(const FileItem& file) {
  if (file.IsNull()) throw IOError(u"Cannot read: no file given"_s);
  QFile in(file.Path());
  if (!in.open(QIODevice::ReadOnly)) {
    throw IOError(u"Cannot read "_s + file.NativePath() + u" ("_s + in.errorString() + u')');
  }
  QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) {
    throw IOError(u"Cannot read "_s + file.NativePath() + u" ("_s + in.errorString() + u')');
  }
  // A leading UTF-8 byte order mark is dropped so it never reaches the text; the writers never add
  // one.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return QString::fromUtf8(bytes);
}

void WriteTextLines(const FileItem& file, const QStringList& lines) {
  QString text;
  // Every line, the last one included, ends with kLineEnding; an empty list gives an empty file.
  for (const QString& line : lines) text += line + kLineEnding;
  WriteBytes(file, text.toUtf8());
}

void WriteTextFile(const FileItem& file, const QString& text) { WriteBytes(file, text.toUtf8()); }

}  // namespace platform
