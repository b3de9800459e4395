/*
 * Alternates two steps over a state estimate and its covariance: predict moves both forward and
 * keeps a copy, and correct blends a measurement into that copy.
 */
#include "engine/motion/kalman_filter.h"

namespace velora::engine {

KalmanFilter::KalmanFilter(int n)
    : predictedState_(Matrix::vector(n)),
      predictedCovariance_(n),
      state_(Matrix::vector(n)),
      covariance_(n),
      identity_(Matrix::identity(n)) {}

// Leaves the predicted pair untouched, so a predict has to run between this and the next correct,
// which reads only that pair.
void KalmanFilter::init(const Matrix& state, const Matrix& covariance) {
  state_ = state;
  covariance_ = covariance;
  inited_ = true;
}

void KalmanFilter::blindInit() {
  if (!inited_) {
    init(Matrix::vector(identity_.rows()), identity_);
  }
}

void KalmanFilter::predict(const Matrix& transition, const Matrix& processNoise) {
  blindInit();
  predictedState_ = transition * state_;
  predictedCovariance_ = transition * covariance_ * transition.transpose() + processNoise;
  state_ = predictedState_;
  covariance_ = predictedCovariance_;
}

void KalmanFilter::correct(const Matrix& measurement, const Matrix& observation, const Matrix& measurementNoise) {
  blindInit();
  const Matrix transposed = observation.transpose();
  const Matrix innovation = measurement - observation * predictedState_;
  const Matrix innovationCovariance = observation * predictedCovariance_ * transposed + measurementNoise;
  // Larger measurement noise shrinks the gain and keeps the state near the prediction. In one
  // dimension, observed directly, covariance 1 and noise 3 give 1 / (1 + 3) = 0.25.
  const Matrix gain = predictedCovariance_ * transposed * innovationCovariance.invert();
  state_ = predictedState_ + gain * innovation;
  covariance_ = (identity_ - gain * observation) * predictedCovariance_;
}

}  // namespace velora::engine
