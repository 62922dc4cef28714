/*
 * Builds the hidden name the final run writes to. The extension comes from the typed name, or else
 * from the book's name. The book's name is then shortened from its end until the encoded name,
 * plus the unique part's length, fits the byte limit.
 */
#include "conversion/book_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/core/file_item.h"

namespace conversion {

namespace {

constexpr qsizetype kMaxNameBytes = 255;
const QString kPartialMark = QStringLiteral(".partial-");

}  // namespace

BookInProgressName BookInProgressNameFor(const QString& bookName, const QString& typedName) {
  QString extension = QFileInfo(typedName).suffix();
  if (extension.isEmpty()) extension = QFileInfo(bookName).suffix();
  BookInProgressName name;
  name.suffix = extension.isEmpty() ? QString() : QStringLiteral(".") + extension;
  QString stem = bookName;
  const auto bytes = [&] {
    return QFile::encodeName(u'.' + stem + kPartialMark + name.suffix).size() + platform::kUniquePartLength;
  };
  while (!stem.isEmpty() && bytes() > kMaxNameBytes) {
    // A surrogate pair is removed in one step, so the stem never ends in half a character.
    stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() && stem.at(stem.size() - 2).isHighSurrogate() ? 2 : 1);
  }
  name.prefix = u'.' + stem + kPartialMark;
  return name;
}

}  // namespace conversion
