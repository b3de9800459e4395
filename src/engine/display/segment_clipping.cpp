/*
 * Cuts a segment to a rectangle and carries the time of each moved end along with it. Side codes
 * settle the cases where both ends are inside or both lie beyond one side. Otherwise the start is
 * slid first and tested again, and only then does the end slide, towards the moved start.
 */
#include "engine/display/segment_clipping.h"

namespace velora::engine {
namespace {

constexpr unsigned kLeft = 1;
constexpr unsigned kRight = 2;
constexpr unsigned kBelow = 4;
constexpr unsigned kAbove = 8;

unsigned outCode(ViewPoint point, const ViewRect& rect) {
  return (point.x < rect.origin.x ? kLeft : 0) | (point.x >= rect.maxX() ? kRight : 0) |
         (point.y >= rect.maxY() ? kBelow : 0) | (point.y < rect.origin.y ? kAbove : 0);
}

using Axis = float ViewPoint::*;

// Interpolates the cross coordinate and the time by the share of the line that is cut off. With a
// range of 0 to 10, going from -5 to 15 gives a share of 0.25, so times 100 and 120 become 105.
// Equal coordinates return early because they would divide by zero.
void slideIntoRange(ClippablePoint& end, const ClippablePoint& other, Axis axis, Axis crossAxis, float min, float max) {
  const float from = end.point.*axis;
  const float to = other.point.*axis;
  if ((from >= min && from < max) || from == to) {
    return;
  }
  const float edge = from < min ? min : max;
  const float share = (edge - from) / (to - from);
  end.point.*crossAxis += share * (other.point.*crossAxis - end.point.*crossAxis);
  end.time += share * (other.time - end.time);
  end.point.*axis = edge;
}

void slideOntoRect(ClippablePoint& end, const ClippablePoint& other, const ViewRect& rect) {
  slideIntoRange(end, other, &ViewPoint::x, &ViewPoint::y, rect.origin.x, rect.maxX());
  slideIntoRange(end, other, &ViewPoint::y, &ViewPoint::x, rect.origin.y, rect.maxY());
}

}  // namespace

ClipResult clipSegment(ClippablePoint& start, ClippablePoint& end, const ViewRect& rect) {
  const unsigned startCode = outCode(start.point, rect);
  const unsigned endCode = outCode(end.point, rect);
  // Uses the codes taken before any sliding, so the flags describe the ends as they were passed
  // in.
  const auto result = [&](ClipOutcome outcome) { return ClipResult{outcome, startCode == 0, endCode == 0}; };

  if (startCode == 0 && endCode == 0) {
    return result(ClipOutcome::Unchanged);
  }
  if (startCode & endCode) {
    return result(ClipOutcome::Rejected);
  }
  slideOntoRect(start, end, rect);
  // A line that passes outside a corner leaves the moved start beyond the same side as the end.
  if (outCode(start.point, rect) & endCode) {
    return result(ClipOutcome::Rejected);
  }
  slideOntoRect(end, start, rect);
  return result(ClipOutcome::Clipped);
}

}  // namespace velora::engine
