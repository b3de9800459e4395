/*
 * Runs a recursive filter one sample at a time over two histories, past inputs and past outputs,
 * read newest first. The coefficients are normalised once in init, and the first sample fills both
 * histories so that the output need not climb from zero.
 */
#include "engine/motion/signal_filter.h"

namespace velora::engine {
namespace {

std::vector<double> dividedBy(std::span<const double> coefficients, double divisor) {
  std::vector<double> result;
  for (const double coefficient : coefficients) {
    result.push_back(coefficient / divisor);
  }
  return result;
}

SignalBuffer<double> zeroedHistory(int length, std::span<const double> coefficients) {
  SignalBuffer<double> history(length >= 1 ? length : static_cast<int>(coefficients.size()));
  history.fill(0.0);
  return history;
}

}  // namespace

SignalFilter::SignalFilter(std::span<const double> b, std::span<const double> a) {
  init(b, a);
}

void SignalFilter::init(std::span<const double> b, std::span<const double> a, int inputHistory, int outputHistory) {
  // Dividing by the first feedback coefficient turns that one into 1, so filter needs no division:
  // a = {2, -1} becomes {1, -0.5}.
  feedback_ = dividedBy(a, a.front());
  feedForward_ = dividedBy(b, a.front());
  inputs_ = zeroedHistory(inputHistory, b);
  outputs_ = zeroedHistory(outputHistory, a);
}

void SignalFilter::set(double value) {
  inputs_.fill(value);
  outputs_.fill(value);
  inited_ = true;
}

double SignalFilter::filter(double input) {
  if (!inited_) {
    set(input);
  }
  inputs_.add(input);
  double output = 0.0;
  for (int i = 0; i < std::ssize(feedForward_); ++i) {
    output += feedForward_[i] * inputs_.recent(i);
  }
  // The new output is not stored yet, so recent(0) is the previous one and pairs with coefficient
  // 1.
  for (int j = 1; j < std::ssize(feedback_); ++j) {
    output -= feedback_[j] * outputs_.recent(j - 1);
  }
  outputs_.add(output);
  return output;
}

}  // namespace velora::engine
