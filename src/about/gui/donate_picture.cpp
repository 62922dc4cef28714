#include "about/gui/donate_picture.h"

#include <QPainter>
#include <QRectF>

namespace about {

QImage StretchPicture(const QImage& picture, QSize size) {
  if (picture.isNull() || size.isEmpty()) return QImage();
  QImage fitted(size, QImage::Format_ARGB32_Premultiplied);
  fitted.fill(Qt::transparent);
  QPainter painter(&fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(0, 0, fitted.width(), fitted.height()), picture,
                    QRectF(0, 0, picture.width(), picture.height()));
  painter.end();
  return fitted;
}

}  // namespace about
