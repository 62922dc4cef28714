/*
 * Loads the donate picture from the resources folder and keeps it in a function-local static
 * image, and stretches a picture onto a new transparent image of a given size. A failed load
 * leaves the kept image null, so the next call reads the file again. The test hook resets the kept
 * image to null.
 */
#include "about/gui/donate_picture.h"

#include <QPainter>
#include <QRectF>

#include "about/about_contents.h"
#include "platform/core/folders.h"

namespace about {

namespace {

QImage& KeptDonatePicture() {
  static QImage kept;
  return kept;
}

}  // namespace

QImage DonatePayPal() {
  QImage& kept = KeptDonatePicture();
  // Once a non-null picture is kept, it is returned without touching the file.
  if (!kept.isNull()) return kept;
  const platform::FileItem file = platform::ResourcesFolder().Child(kDonatePictureFileName);
  kept = QImage(file.Path());
  return kept;
}

void ForgetDonatePictureForTesting() {
  KeptDonatePicture() = QImage();
}

QImage StretchPicture(const QImage& picture, QSize size) {
  if (picture.isNull() || size.isEmpty()) return QImage();
  // The source rectangle is the whole picture and the target is the whole image, so each axis
  // scales alone: 380×210 onto 190×105 halves both.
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
