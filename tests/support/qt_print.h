/*
 * PrintTo overloads that gtest finds by argument lookup. They print texts in quotes, lists in
 * braces, and file items by path or as null.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable gtest failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i > 0) *out << ", ";
    PrintTo(list.at(i), out);
  }
  *out << '}';
}

#include "platform/core/file_item.h"

namespace platform {
// Declared in namespace platform so argument-dependent lookup finds it for FileItem.
inline void PrintTo(const FileItem& item, std::ostream* out) {
  if (item.IsNull()) {
    *out << "FileItem(null)";
  } else {
    *out << "FileItem(" << item.Path().toStdString() << ')';
  }
}
}  // namespace platform
