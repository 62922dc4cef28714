#pragma once

#include <QtGlobal>

namespace platform {

// Horizontal alignment for a design TextAlignment: 0 default (left), 1 left, 2 centre, 3 right.
inline Qt::Alignment HorizontalAlignment(qint64 alignment) {
  switch (alignment) {
    case 2:
      return Qt::AlignHCenter;
    case 3:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

}  // namespace platform
