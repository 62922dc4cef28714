#pragma once

#include <QString>

namespace conversion {

// The name of the file the final run writes before it becomes the book: hidden, made from the
// book's name, and ending with the extension of the name the user typed, so that FFmpeg picks the
// format that name asks for, whatever a link's target is called. The unique part goes between
// prefix and suffix.
struct BookInProgressName {
  QString prefix;
  QString suffix;
};

// For "Book.m4b": ".Book.m4b.partial-" and ".m4b". The extension is typedName's, or bookName's
// where typedName has none ("book" typed for a link to "real.m4b"). The book's name is shortened,
// a whole character at a time, when the whole name would not fit in 255 bytes.
BookInProgressName BookInProgressNameFor(const QString& bookName, const QString& typedName);

}  // namespace conversion
