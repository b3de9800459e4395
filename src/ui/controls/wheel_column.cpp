/*
 * Draws rows of titles as the front of a turning cylinder and lets drags, clicks, the mouse wheel
 * and keys pick one. `selected_` is the row where the drum will stop, while `position_` is what it
 * shows now, so the two differ during a turn or a drag. User input ends in `choose`, which calls
 * `turnTo` and then `onSelect` if the selection changed; `selectRow` calls `turnTo` directly and
 * so does not call back.
 */
#include "ui/controls/wheel_column.h"

#include <numbers>

#include "ui/controls/wheel_accessible.h"
#include "ui/core/callback.h"
#include "ui/core/text_layout.h"
#include "ui/scroll/scroll_physics.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr double kFontSize = 24;
// A drum somewhat taller than its window keeps the outer rows legible.
constexpr double kRadiusPerHeight = 0.54;
constexpr double kStepSec = 0.22;
constexpr double kLongestSpinSec = 1.2;
// An ease-out starts at three times its mean speed.
constexpr double kEaseOutStartSpeed = 3;
constexpr double kUnselectedOpacity = 0.5;
constexpr int kRowsPerPage = 10;

}  // namespace

WheelColumn::WheelColumn(std::function<QString(int)> titleForRow) : titleForRow_(std::move(titleForRow)) {
  setFocusPolicy(Qt::StrongFocus);
  drag_.onBegin = [this](QPointF) {
    // A turn still running would overwrite the position that the finger sets.
    turning_.stop();
    dragStart_ = position_;
  };
  drag_.onMove = [this](QPointF translation) {
    const ScrollRange rows{0, std::max(rowCount_ - 1.0, 0.0)};
    showPosition(stretched(dragStart_ - translation.y() / kRowHeight, rows, radius() / kRowHeight));
  };
  drag_.onEnd = [this](QPointF velocity) { release(velocity.y()); };
}

// A selection beyond the new end moves to the last row without a call to `onSelect`: with row 30
// selected, a count of 28 selects row 27.
void WheelColumn::setRowCount(int count) {
  rowCount_ = std::max(count, 0);
  if (nearestRow(selected_) != selected_) {
    selectRow(selected_, false);
  }
  tellReaders();
  update();
}

void WheelColumn::selectRow(int row, bool animated) {
  // A hidden drum goes to the row at once.
  turnTo(row, animated && isVisible() ? kStepSec : 0);
}

std::optional<int> WheelColumn::rowTitled(const QString& title) const {
  for (int row = 0; row < rowCount_; ++row) {
    if (titleForRow_(row) == title) {
      return row;
    }
  }
  return std::nullopt;
}

void WheelColumn::present(int row) {
  turning_.stop();
  showPosition(row);
}

QStringList WheelColumn::shownTexts() const {
  return rowCount_ > 0 ? QStringList{titleForRow_(nearestRow(position_))} : QStringList();
}

double WheelColumn::radius() const {
  return std::max(kRowHeight, height() * kRadiusPerHeight);
}

// Rounds and clamps, so callers may pass a position past either end: of 10 rows, 3.6 gives 4 and
// 12 gives 9. Without rows it still gives 0, so the row count has to be checked before a title is
// asked for.
int WheelColumn::nearestRow(double position) const {
  return std::clamp(qRound(position), 0, std::max(rowCount_ - 1, 0));
}

void WheelColumn::release(double fingerSpeed) {
  const int row = nearestRow(position_ - coastingDistance(fingerSpeed) / kRowHeight);
  const double distance = std::abs(row - position_) * kRowHeight;
  // Chosen so that the ease-out starts at the finger's speed: 400 points at 2000 points a second
  // take 3 * 400 / 2000 = 0.6 s. Zero here becomes `kStepSec` by the clamp below.
  const double spinSec =
      distance > kRowHeight && fingerSpeed != 0 ? kEaseOutStartSpeed * distance / std::abs(fingerSpeed) : 0;
  choose(row, std::clamp(spinSec, kStepSec, kLongestSpinSec));
}

void WheelColumn::choose(int row) {
  choose(row, kStepSec);
}

void WheelColumn::choose(int row, double durationSec) {
  const int before = selected_;
  turnTo(row, durationSec);
  if (selected_ != before) {
    // Comes last, as the callback may delete this drum.
    notify(onSelect, selected_);
  }
}

void WheelColumn::turnTo(int row, double durationSec) {
  // Set before the turn starts: the readers are told of the destination, and each frame mixes
  // towards it.
  selected_ = nearestRow(row);
  tellReaders();
  if (durationSec > 0) {
    turning_.start({durationSec, Curve::EaseOut},
                   [this, from = position_](double t) { showPosition(mix<double>(from, selected_, t)); });
  } else {
    present(selected_);
  }
}

void WheelColumn::tellReaders() {
  const QString title = rowCount_ > 0 ? titleForRow_(selected_) : QString();
  // Titles are compared, not rows, so a new row count that leaves the selected title as it was
  // tells nothing.
  const QString told = std::exchange(toldTitle_, title);
  if (title == told) {
    return;
  }
  QAccessibleValueChangeEvent valueChange(this, AccessibleWheelColumn::valueOf(*this));
  QAccessible::updateAccessibility(&valueChange);
  QAccessibleTextUpdateEvent textChange(this, 0, told, title);
  QAccessible::updateAccessibility(&textChange);
}

void WheelColumn::showPosition(double position) {
  position_ = position;
  update();
}

void WheelColumn::draw(QPainter& painter) {
  const double rowAngle = kRowHeight / radius();
  // Rows more than a quarter turn away face backwards, and their cosine would flip them. At a
  // height of 200 the radius is 108 and the reach 4.24 rows, so position 10 draws rows 6 to 14.
  const double reach = std::numbers::pi / 2 / rowAngle;
  const int last = std::min(rowCount_ - 1, static_cast<int>(std::floor(position_ + reach)));
  painter.setPen(theme::kText);
  for (int row = std::max(0, static_cast<int>(std::ceil(position_ - reach))); row <= last; ++row) {
    const double angle = (row - position_) * rowAngle;
    // 1 in the middle and 0 from one row away, so a row brightens gradually as it turns in.
    const double nearness = std::max(0.0, 1 - std::abs(row - position_));
    painter.save();
    painter.setOpacity(mix(kUnselectedOpacity * std::pow(std::cos(angle), 2), 1.0, nearness));
    painter.translate(0, height() / 2.0 + radius() * std::sin(angle));
    painter.scale(1, std::cos(angle));
    drawFittedText(painter, {0, -kRowHeight / 2, bounds().width(), kRowHeight}, titleForRow_(row),
                   theme::boldFont(kFontSize), theme::kDetailFontSize);
    painter.restore();
  }
}

void WheelColumn::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void WheelColumn::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(pressed_, false)) {
    // Undoes the sine in `draw`: at a height of 200, a click at y = 160 gives asin(60 / 108) =
    // 0.589, or 1.59 rows below the middle. The clamp keeps a release outside the drum within the
    // domain of `asin`.
    const double angle = std::asin(std::clamp((event->position().y() - height() / 2.0) / radius(), -1.0, 1.0));
    choose(nearestRow(position_ + angle * radius() / kRowHeight), kStepSec);
  }
}

void WheelColumn::wheelEvent(QWheelEvent* event) {
  wheelRemainder_ += event->angleDelta().y();
  // Division truncates towards zero, so the remainder keeps its direction: 150 makes one row and
  // leaves 30, -150 makes -1 and leaves -30.
  const auto [rows, remainder] = std::div(wheelRemainder_, int{QWheelEvent::DefaultDeltasPerStep});
  wheelRemainder_ = remainder;
  if (rows != 0) {
    // Counts from the destination, not from the position shown, so that quick steps add up during
    // a turn.
    choose(selected_ - rows, kStepSec);
  }
}

void WheelColumn::keyPressEvent(QKeyEvent* event) {
  // Steps may overshoot, since `turnTo` clamps them: from row 5 of 12, End asks for 17 and gets
  // 11.
  const std::map<int, int> steps{{Qt::Key_Up, -1},
                                 {Qt::Key_Down, 1},
                                 {Qt::Key_PageUp, -kRowsPerPage},
                                 {Qt::Key_PageDown, kRowsPerPage},
                                 {Qt::Key_Home, -rowCount_},
                                 {Qt::Key_End, rowCount_}};
  const auto step = steps.find(event->key());
  event->setAccepted(step != steps.end());
  if (step != steps.end()) {
    choose(selected_ + step->second, kStepSec);
  }
}

}  // namespace velora::ui
