/*
 * Lays out equal segments with a thumb that slides to the selected one. A press or an arrow key
 * goes through `choose`, which animates `setSelectedIndex` and then notifies `onChange`; setting
 * the index from code skips the notice. `setSelectedIndex` recolours the titles and calls
 * `layoutSubviews`, which places the segments, fits one common font to their widths and puts the
 * thumb inside the selected segment.
 */
#include "ui/controls/segmented_control.h"

#include "ui/controls/button.h"
#include "ui/core/animation.h"
#include "ui/core/callback.h"
#include "ui/core/text_layout.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

// Translucent, so that it takes on the colour of the bar or screen behind it.
constexpr QColor kTrackColor{0, 0, 0, 80};
constexpr QColor kOutlineColor{255, 255, 255, 36};
constexpr int kHeight = 30;
constexpr double kRadius = 8;
constexpr double kThumbInset = 2;
constexpr double kSlideSec = 0.18;
constexpr double kTitlePadding = 8;
constexpr double kMinimumFontSize = 10;

QFont titleFont() {
  return theme::mediumFont(theme::kDetailFontSize);
}

/// Each segment shows one of the pages that the control switches between, as a tab does.
class Segment : public Button {
public:
  using Button::Button;
  QAccessible::Role accessibleRole() const override { return QAccessible::PageTab; }
};

}  // namespace

SegmentedControl::SegmentedControl(const QStringList& titles, std::function<void(int)> action)
    : onChange(std::move(action)), thumb_(add({})) {
  setBackgroundColor(kTrackColor);
  setBorder(kOutlineColor, 1);
  setCornerRadius(kRadius);
  thumb_->setBackgroundColor(theme::kText);
  // Less by the inset, so that the thumb's corners run parallel to the track's: 8 - 2 = 6.
  thumb_->setCornerRadius(kRadius - kThumbInset);
  for (const QString& title : titles) {
    // `count()` is read before the segment joins the list, so it is the index that this segment is
    // about to get.
    auto* segment = add<Segment>({}, title, ButtonStyle::Plain, [this, index = count()] { choose(index); });
    segment->setPadding({kTitlePadding, 0, kTitlePadding, 0});
    segment->setTitleColor(theme::kText);
    segments_.append(segment);
  }
  withoutAnimation([this] {
    sizeToFit();
    setSelectedIndex(0);
  });
}

void SegmentedControl::setSelectedIndex(int index) {
  // Without segments even 0 is out of range and becomes -1, which hides the thumb during layout.
  selected_ = index >= 0 && index < count() ? index : -1;
  for (int i = 0; i < count(); ++i) {
    segments_[i]->setSelected(i == selected_);
    segments_[i]->setTitleColor(i == selected_ ? theme::kBackground : theme::kText);
  }
  layoutSubviews();
}

QString SegmentedControl::title(int index) const {
  // `value` gives null for an index outside the list, which leads to an empty title here and to no
  // change in `setTitle`.
  const Button* segment = segments_.value(index);
  return segment ? segment->title() : QString();
}

void SegmentedControl::setTitle(int index, const QString& title) {
  if (Button* segment = segments_.value(index)) {
    segment->setTitle(title);
    fitTitles();
  }
}

QSize SegmentedControl::sizeHint() const {
  double widest = 0;
  for (const Button* segment : segments_) {
    widest = std::max(widest, textSize(segment->title(), titleFont()).width());
  }
  // Segments share the width equally, so each needs the room of the widest title.
  return {qRound(widest + 3 * theme::kMargin) * count(), kHeight};
}

void SegmentedControl::layoutSubviews() {
  for (int i = 0; i < count(); ++i) {
    // Both edges come from the full width, so rounding leaves no gaps: 100 for 3 segments gives
    // edges at 0, 33, 66 and 100.
    const int left = width() * i / count();
    segments_[i]->setFrame(QRect(left, 0, width() * (i + 1) / count() - left, height()));
  }
  // Has to follow the frames, since the font is fitted to the segments' new widths.
  fitTitles();
  thumb_->setVisible(selected_ >= 0);
  if (const Button* segment = segments_.value(selected_)) {
    thumb_->setFrame(segment->frame().adjusted(kThumbInset, kThumbInset, -kThumbInset, -kThumbInset));
  }
}

void SegmentedControl::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // This is -1 when the focus is on none of the segments; the key is then left for others to
  // handle.
  const qsizetype focused = segments_.indexOf(focusWidget());
  if ((key != Qt::Key_Left && key != Qt::Key_Right) || focused < 0 || !isEnabled()) {
    event->ignore();
    return;
  }
  // Adding the count keeps the remainder from going negative: Left from segment 0 of 3 gives (0 -
  // 1 + 3) % 3 = 2.
  const int next = (static_cast<int>(focused) + (key == Qt::Key_Right ? 1 : -1) + count()) % count();
  segments_[next]->setFocus(Qt::TabFocusReason);
  choose(next);
}

void SegmentedControl::fitTitles() {
  // Each title shrinking on its own would make a longer one, such as a count added later, look like another control.
  QFont font = titleFont();
  for (const Button* segment : segments_) {
    // The font found for one title is where the next begins, so the last result takes all the
    // titles into account.
    font = fontThatFits(segment->title(), font, segment->width() - 2 * kTitlePadding, kMinimumFontSize);
  }
  for (Button* segment : segments_) {
    segment->setFont(font);
  }
}

void SegmentedControl::choose(int index) {
  // Choosing the selected segment again neither animates nor notifies.
  if (index != selected_) {
    animate(*this, {kSlideSec, Curve::EaseOut}, [&] { setSelectedIndex(index); });
    notify(onChange, index);
  }
}

}  // namespace velora::ui
