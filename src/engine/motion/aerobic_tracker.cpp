/*
 * Works in two modes, and each closed minute goes to one of them. Outside exercise, brisk minutes
 * are held as candidates, and their steps reach the total together at the tenth. During exercise
 * each minute's steps are added at once, even those of the minute that ends it.
 */
#include "engine/motion/aerobic_tracker.h"

namespace velora::engine {
namespace {

// More than a step a second.
constexpr std::uint32_t kBriskStepsPerMinute = 61;
constexpr int kMinutesToBegin = 10;
constexpr int kSlowMinutesToEnd = 3;

}  // namespace

void AerobicTracker::closeMinute(std::uint32_t steps) {
  if (aerobic_) {
    closeAerobicMinute(steps);
  } else {
    closeCandidateMinute(steps);
  }
}

void AerobicTracker::closeCandidateMinute(std::uint32_t steps) {
  if (steps >= kBriskStepsPerMinute) {
    candidateSteps_ += steps;
    if (++candidateMinutes_ < kMinutesToBegin) {
      return;
    }
    aerobicSteps_ += candidateSteps_;
    aerobic_ = true;
  }
  // Reached after a slow minute and after a successful start alike, so the next run of candidates
  // begins from zero.
  candidateSteps_ = 0;
  candidateMinutes_ = 0;
}

void AerobicTracker::closeAerobicMinute(std::uint32_t steps) {
  aerobicSteps_ += steps;
  slowMinutes_ = steps < kBriskStepsPerMinute ? slowMinutes_ + 1 : 0;
  if (steps == 0 || slowMinutes_ == kSlowMinutesToEnd) {
    slowMinutes_ = 0;
    aerobic_ = false;
  }
}

}  // namespace velora::engine
