/*
 * Checks matrices, a Kalman filter, a recursive filter and two sample buffers against results
 * small enough to work out by hand. The tests share only a helper for 1 by 1 matrices, which turns
 * the filter's algebra into plain arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/motion/fixed_pair.h"
#include "engine/motion/kalman_filter.h"
#include "engine/motion/signal_filter.h"
#include "engine/motion/signal_time_buffer.h"

namespace velora::engine {
namespace {

Matrix scalar(double value) {
  return Matrix::identity(1) * value;
}

TEST(Matrix, InvertsEverySizeInlineOrAllocated) {
  for (int n = 1; n <= 7; ++n) {
    Matrix matrix = Matrix::identity(n) * 10;
    for (int i = 0; i < n * n; ++i) {
      // Each addition is at most 1 in size against a diagonal of 10, so the matrix stays
      // invertible up to size 7.
      matrix(i / n, i % n) += std::sin(i * i + 1);
    }
    const Matrix error = matrix * matrix.invert() - Matrix::identity(n);
    for (int i = 0; i < n * n; ++i) {
      ASSERT_NEAR(error(i / n, i % n), 0, 1e-12) << n;
    }
  }
  EXPECT_TRUE(std::isinf(Matrix(2, 2, std::array{1.0, 2.0, 2.0, 4.0}).invert()(0, 0)));
}

TEST(Matrix, ClipsABlockAtItsEdge) {
  const Matrix block = Matrix(2, 3, std::array{1.0, 2.0, 3.0, 4.0, 5.0, 6.0}).split(1, 1, 5, 5);
  EXPECT_EQ(block.rows(), 1);
  EXPECT_EQ(block.cols(), 2);
  EXPECT_EQ(block(0, 1), 6);
}

TEST(KalmanFilter, LearnsAVelocityFromPositionsAlone) {
  KalmanFilter filter(2);
  for (int second = 1; second <= 50; ++second) {
    filter.predict(Matrix(2, 2, std::array{1.0, 1.0, 0.0, 1.0}), Matrix::diagonal(std::array{0.01, 0.01}));
    filter.correct(scalar(3.0 * second), Matrix::identityRectangular(1, 2), scalar(1));
  }
  EXPECT_NEAR(filter.state()(1, 0), 3.0, 1e-3);
}

TEST(KalmanFilter, ASecondCorrectionReplacesTheFirst) {
  KalmanFilter filter(1);
  filter.init(scalar(10), scalar(2));
  filter.predict(scalar(1), scalar(1));
  filter.correct(scalar(500), scalar(1), scalar(1));
  // Both corrections start from the prediction, 10 with variance 3. The gain is 3 / 4, so the
  // state is 10 + 0.75 * 4 = 13 and the variance 0.25 * 3 = 0.75.
  filter.correct(scalar(14), scalar(1), scalar(1));
  EXPECT_DOUBLE_EQ(filter.state()(0, 0), 13);
  EXPECT_DOUBLE_EQ(filter.covariance()(0, 0), 0.75);
}

TEST(SignalFilter, StartsSettledAndNormalisesItsCoefficients) {
  SignalFilter filter(std::array{0.5, 0.5}, std::array{2.0, -1.0});
  // Divided by the leading 2, the rule is 0.25 of this input, 0.25 of the last input and 0.5 of
  // the last output. After a settled 8, the zeros give 2 + 4 = 6, then 3.
  EXPECT_DOUBLE_EQ(filter.filter(8), 8);
  EXPECT_DOUBLE_EQ(filter.filter(0), 6);
  EXPECT_DOUBLE_EQ(filter.filter(0), 3);
}

TEST(SignalBuffer, TheFirstSampleFillsTheRing) {
  SignalBuffer<double> buffer(5);
  buffer.add(3);
  buffer.add(8);
  // The 3 fills five places and the 8 replaces one: (4 * 3 + 8) / 5 = 4.
  EXPECT_DOUBLE_EQ(buffer.mean(), 4);
  buffer.setUseActiveSize(true);
  EXPECT_DOUBLE_EQ(buffer.mean(), 5.5);
  buffer.reset();
  EXPECT_EQ(buffer.mean(), 0);

  SignalBuffer<FixedPair> pairs(7);
  pairs.reset();
  EXPECT_EQ(pairs.recent().value, 0);
}

TEST(SignalBuffer, StatisticsCoverTheNewestSamples) {
  SignalBuffer<double> buffer(4);
  for (const double sample : {9, 4, 1, 3, 2}) {
    buffer.add(sample);
  }
  // The 9 has been pushed out, leaving 4, 1, 3, 2. An even count takes the lower middle value, and
  // a count of 0 still looks at the newest sample.
  EXPECT_EQ(buffer.median(), 2);
  EXPECT_EQ(buffer.median(3), 2);
  EXPECT_EQ(buffer.max(99), 4);
  EXPECT_EQ(buffer.max(2), 3);
  EXPECT_EQ(buffer.max(0), 2);
  EXPECT_DOUBLE_EQ(buffer.var(), 1.25);
}

TEST(SignalTimeBuffer, WeighsOnlyWhatLiesInTheWindow) {
  SignalTimeBuffer buffer(8, 10.0);
  buffer.add(100, 0, 0);
  EXPECT_EQ(buffer.mean(), 0);
  buffer.add(100, 9, 1);
  buffer.add(2, 10, 3);
  buffer.add(6, 20, 1);
  // At time 20 the window reaches back to 10 inclusive: (2 * 3 + 6 * 1) / 4 = 3.
  EXPECT_DOUBLE_EQ(buffer.mean(), 3);
}

}  // namespace
}  // namespace velora::engine
