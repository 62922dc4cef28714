/*
 * Reads a control's four edge locks from its stored values and computes its bounds for a new
 * content size. Each axis is handled separately by Follow. When a control is locked to the far
 * edge of an axis, it keeps its design gap to that edge.
 */
#include "about/gui/edge_locks.h"

#include <algorithm>

#include "platform/controls/control.h"

namespace about {

namespace {

bool Locked(const platform::Control& control, std::string_view edge, bool byDefault) {
  // With no stored value, the default applies: left and top locked, right and bottom not.
  const auto value = control.StoredValue(edge);
  return value ? platform::AsBoolean(*value) : byDefault;
}

// Start and extent along one axis.
std::pair<int, int> Follow(int start, int extent, int designSpan, int span, bool lockStart, bool lockEnd) {
  // The gap between the control's far side and the far edge in the design, e.g. span 400, start 10
  // and extent 300 give 90.
  const int endGap = designSpan - (start + extent);
  // With the gap above and a new span of 500, the extent becomes 500 - 10 - 90 = 400. It is
  // clamped at 0 when the span shrinks below start plus gap.
  if (lockStart && lockEnd) return {start, std::max(0, span - start - endGap)};
  // With span 500 the control moves to 500 - 90 - 300 = 110 and keeps its extent.
  if (lockEnd) return {span - endGap - extent, extent};
  return {start, extent};
}

}  // namespace

EdgeLocks LocksOf(const platform::Control& control) {
  return {Locked(control, "LockLeft", true), Locked(control, "LockTop", true),
          Locked(control, "LockRight", false), Locked(control, "LockBottom", false)};
}

QRect LockedBounds(const QRect& designBounds, const QSize& designSize, const EdgeLocks& locks,
                   const QSize& size) {
  const auto [left, width] = Follow(designBounds.x(), designBounds.width(), designSize.width(), size.width(),
                                    locks.left, locks.right);
  const auto [top, height] = Follow(designBounds.y(), designBounds.height(), designSize.height(),
                                    size.height(), locks.top, locks.bottom);
  return QRect(left, top, width, height);
}

}  // namespace about
