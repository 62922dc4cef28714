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

// The donate picture from the resources folder, or a null picture when it cannot be loaded. The
// first picture loaded is kept for the rest of the run and every later call returns it without
// reading the file again; a failed load is not kept, so the next call tries again.
QImage DonatePayPal();

// Empties the kept donate picture, so a test can load another one.
void ForgetDonatePictureForTesting();

}  // namespace about
