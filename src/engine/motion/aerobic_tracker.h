#pragma once

#include <cstdint>

namespace velora::engine {

/// Counts the steps of sustained exercise: it begins with ten brisk minutes in a row, which count too, and lasts until
/// a minute without steps or three slow minutes in a row.
class AerobicTracker {
public:
  void closeMinute(std::uint32_t steps);

  bool isAerobic() const { return aerobic_; }
  std::uint32_t aerobicSteps() const { return aerobicSteps_; }

private:
  void closeCandidateMinute(std::uint32_t steps);
  void closeAerobicMinute(std::uint32_t steps);

  bool aerobic_ = false;
  std::uint32_t aerobicSteps_ = 0;
  std::uint32_t candidateSteps_ = 0;
  int candidateMinutes_ = 0;
  int slowMinutes_ = 0;
};

}  // namespace velora::engine
