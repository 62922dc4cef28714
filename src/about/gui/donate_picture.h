#pragma once

#include <QImage>
#include <QSize>

namespace about {

// The size of the About window's donate picture viewer.
inline constexpr QSize kDonateViewerSize{190, 105};

// A new picture with an alpha channel of `size`, transparent where nothing is drawn, with the
// whole of `picture` stretched onto the whole of it, each axis by its own factor (no cropping,
// centring or margin). `picture` itself is left as it is. A null picture gives a null picture.
QImage StretchPicture(const QImage& picture, QSize size = kDonateViewerSize);

}  // namespace about
