/*
 * Wraps a QLabel as a control that shows a stored image as a centred pixmap. The label's events
 * pass through this object's filter, which turns mouse presses into MouseDown signals before
 * Control's own handling runs.
 */
#include "platform/controls/image_viewer.h"

#include <QMouseEvent>
#include <QPixmap>

namespace platform {

ImageViewer::ImageViewer() : Control(new QLabel) {
  LabelWidget()->setAlignment(Qt::AlignCenter);
  LabelWidget()->installEventFilter(this);
}

QLabel* ImageViewer::LabelWidget() const {
  return static_cast<QLabel*>(Widget());
}

void ImageViewer::SetImage(const QImage& image) {
  image_ = image;
  // A null image clears the label instead of setting an empty pixmap, while image_ still keeps it
  // so Image() returns what was given.
  if (image.isNull()) {
    LabelWidget()->clear();
  } else {
    LabelWidget()->setPixmap(QPixmap::fromImage(image));
  }
}

bool ImageViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Widget() && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    RunEventHandler("MouseDown", [&] { emit MouseDown(at.x(), at.y()); });
  }
  return Control::eventFilter(watched, event);
}

const PropertyTable& ImageViewer::DesignProperties() const {
  static const PropertyTable table("ImageViewer", &Control::ControlTable(), {});
  return table;
}

}  // namespace platform
