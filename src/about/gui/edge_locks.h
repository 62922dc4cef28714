#pragma once

#include <QRect>
#include <QSize>

namespace platform {
class Control;
}

namespace about {

// The edges of its window's content area that a control keeps its distance to.
struct EdgeLocks {
  bool left = true;
  bool top = true;
  bool right = false;
  bool bottom = false;
};

// The locks a control's design gave it.
EdgeLocks LocksOf(const platform::Control& control);

// Where a control stands in a content area of `size`, given where it stood in the content area of
// `designSize`. Locked to two opposite edges it stretches with the area; locked to the right or
// bottom edge alone it moves with that edge; otherwise it stays where it was.
QRect LockedBounds(const QRect& designBounds, const QSize& designSize, const EdgeLocks& locks,
                   const QSize& size);

}  // namespace about
