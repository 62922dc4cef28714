#pragma once

#include <QImage>
#include <QLabel>

#include "platform/controls/control.h"

namespace platform {

// Shows one picture, centred, at its own size. An empty picture leaves the viewer empty.
class ImageViewer final : public Control {
  Q_OBJECT

 public:
  ImageViewer();

  QImage Image() const { return image_; }
  void SetImage(const QImage& image);

  QLabel* LabelWidget() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  // A mouse button went down over the picture, at x, y in the viewer's coordinates.
  void MouseDown(int x, int y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QImage image_;
};

}  // namespace platform
