/*
 * Runs the point queue and the raw-fix queue through adds and pops, checking the order that comes
 * out and what stays readable as history. Offsets to getPreviousAdded count back from the newest
 * entry, popped or not.
 */
#include "engine/location/location_buffers.h"

#include <gtest/gtest.h>

#include "tests/engine/location/fixes.h"

namespace velora::engine {
namespace {

TEST(LocationBuffersTest, PointsComeOutInOrderAndStayAsHistory) {
  LocationBuffer queue(4);
  EXPECT_FALSE(queue.isDataAvailable());
  EXPECT_EQ(queue.getPreviousAdded().location.type, LocationType::Stationary);
  for (std::uint32_t i = 0; i < 10; i += 2) {
    queue.add({.distanceCm = i});
    queue.add({.distanceCm = i + 1});
    EXPECT_EQ(queue.pop().distanceCm, i);
    EXPECT_EQ(queue.pop().distanceCm, i + 1);
    EXPECT_EQ(queue.getPreviousAdded(-1).distanceCm, i);
  }
  EXPECT_FALSE(queue.isDataAvailable());
}

TEST(LocationBuffersTest, FixesMustAdvance) {
  LocationRawBuffer queue(4);
  queue.addAndPop(fixAt(0, 0));
  EXPECT_EQ(queue.getPreviousAdded(-1), fixAt(0, 0));
  queue.addAndPop(fixAt(0, 5));
  // This repeats the first position, so the check drops it; without the flag the same fix is
  // queued.
  queue.add(fixAt(1, 0), /*checkDuplicate=*/true);
  EXPECT_FALSE(queue.isDataAvailable());
  queue.add(fixAt(1, 0));
  EXPECT_EQ(queue.pop(), fixAt(1, 0));
}

}  // namespace
}  // namespace velora::engine
