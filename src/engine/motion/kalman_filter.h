#pragma once

#include "engine/motion/matrix.h"

namespace velora::engine {

/// A linear Kalman filter over a state of `n` values.
class KalmanFilter {
public:
  explicit KalmanFilter(int n);

  void init(const Matrix& state, const Matrix& covariance);
  /// Starts from a zero state with unit covariance, unless already initialised.
  void blindInit();
  void predict(const Matrix& transition, const Matrix& processNoise);
  /// Works from the last prediction: correcting twice in a row replaces the first correction.
  void correct(const Matrix& measurement, const Matrix& observation, const Matrix& measurementNoise);

  bool isInited() const { return inited_; }
  const Matrix& state() const { return state_; }
  const Matrix& covariance() const { return covariance_; }

private:
  bool inited_ = false;
  Matrix predictedState_;
  Matrix predictedCovariance_;
  Matrix state_;
  Matrix covariance_;
  Matrix identity_;
};

}  // namespace velora::engine
