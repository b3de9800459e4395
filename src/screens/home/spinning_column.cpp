#include "screens/home/spinning_column.h"

#include <algorithm>
#include <cmath>

#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

constexpr int kDigits = 10;
constexpr double kSecPerStep = 0.3;
constexpr double kLongestRollSec = 3;
// The wheels gather speed, and lose it, over this share of the time.
constexpr double kRamp = 0.2;

int integerDigits(const SpinningColumns& number) {
  return number.periodIndex.value_or(static_cast<int>(number.columns.size()));
}

}  // namespace

SpinningColumn::Face SpinningColumn::faceAt(double progress) const {
  const double turned = steps * progress;
  const int whole = static_cast<int>(turned);
  const int current = ((whole + digit - steps) % kDigits + kDigits) % kDigits;
  return {current, whole < steps ? std::optional((current + 1) % kDigits) : std::nullopt, turned - whole};
}

QString SpinningColumn::description() const {
  return platform::stringWithFormat(u"SpinningColumn: d:%d s:%d"_s, digit, steps);
}

SpinningColumns SpinningColumns::fromText(const QString& text) {
  const QString localPoint = platform::currentLocale().decimalPoint();
  SpinningColumns number;
  for (const QChar character : text) {
    if (character >= u'0' && character <= u'9') {
      number.columns.push_back({.digit = character.digitValue()});
    } else if (!number.periodIndex && (character == u'.' || localPoint == character)) {
      number.periodIndex = static_cast<int>(number.columns.size());
    } else {
      return {};
    }
  }
  return number;
}

void SpinningColumns::rollFrom(const SpinningColumns& previous) {
  int oldIndex = integerDigits(previous) - integerDigits(*this);
  int leftSteps = 0;
  for (SpinningColumn& column : columns) {
    const bool existed = oldIndex >= 0 && oldIndex < std::ssize(previous.columns);
    column.steps = column.digit - (existed ? previous.columns[oldIndex].digit : 0) + kDigits * leftSteps;
    // A true odometer's last wheels would be a blur, so whole turns are left out until each is less than two turns
    // ahead of its neighbour.
    if (const int turnsAhead = (column.steps - leftSteps) / kDigits; turnsAhead > 1) {
      column.steps -= kDigits * (turnsAhead - 1);
    }
    if (column.steps < 0) {
      // The number has gone down and will not roll; carrying on would only multiply the steps until they overflow.
      return;
    }
    leftSteps = column.steps;
    ++oldIndex;
  }
}

std::optional<double> SpinningColumns::rollDurationSec() const {
  int total = 0;
  for (const SpinningColumn& column : columns) {
    if (column.steps < 0) {
      return std::nullopt;
    }
    total += column.steps;
  }
  return columns.empty() ? std::nullopt : std::optional(std::min(total * kSecPerStep, kLongestRollSec));
}

void SpinningColumns::clearSteps() {
  for (SpinningColumn& column : columns) {
    column.steps = 0;
  }
}

double rollProgress(double time) {
  constexpr double kTopSpeed = 1 / (1 - kRamp);
  const auto ramp = [](double elapsed) { return kTopSpeed * elapsed * elapsed / (2 * kRamp); };
  time = std::clamp(time, 0.0, 1.0);
  if (time < kRamp) {
    return ramp(time);
  }
  return time > 1 - kRamp ? 1 - ramp(1 - time) : kTopSpeed * (time - kRamp / 2);
}

}  // namespace velora::screens
