#pragma once

#include "engine/display/map_geometry.h"

namespace velora::engine {

struct ClippablePoint {
  ViewPoint point;
  double time = 0;
};

enum class ClipOutcome { Unchanged, Rejected, Clipped };

struct ClipResult {
  ClipOutcome outcome = ClipOutcome::Rejected;
  bool startWasInside = false;
  bool endWasInside = false;
};

/// Moves the ends that lie outside `rect` onto its edge, and their times with them (one pass of Cohen-Sutherland).
/// The right and bottom edges count as outside.
ClipResult clipSegment(ClippablePoint& start, ClippablePoint& end, const ViewRect& rect);

}  // namespace velora::engine
