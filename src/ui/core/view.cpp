/*
 * Each view keeps two versions of its place and look: the target, which setters store and getters
 * answer, and what is shown now, which Animator moves towards it through showFrame and showLook. A
 * new size, whether from showFrame or from Qt's resize event, ends in noteSize, which autoresizes
 * the subviews before it calls layoutSubviews. The focus ring is a child widget of its own, which
 * the focus events bring and take away.
 */
#include "ui/core/view.h"

#include "ui/core/animation.h"
#include "ui/core/animator.h"
#include "ui/core/release_later.h"
#include "ui/core/small_pixels.h"
#include "ui/core/view_effect.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr double kFocusRingWidth = 2;
constexpr double kFocusRingEdgeWidth = 1;
constexpr double kFocusRingMinRadius = 4;

/// Laid over a view and its subviews, which would cover a ring that the view drew itself. Touches go through it.
class FocusRing : public QWidget {
public:
  explicit FocusRing(View& view) : QWidget(&view), view_(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(view.rect());
    show();
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    fitPointsToSmallPixels(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = view_.focusOutline();
    // The dark edge on either side keeps the ring apart from a light ground, and from the red and green ones.
    painter.strokePath(outline, QPen(theme::kFocusRingEdge, kFocusRingWidth + 2 * kFocusRingEdgeWidth));
    painter.strokePath(outline, QPen(theme::kFocusRing, kFocusRingWidth));
  }

private:
  View& view_;
};

struct Span {
  double start;
  double length;
};

/// One axis of autoresizing: the flexible measures share the growth in proportion, or equally when all are zero.
Span resized(Span span, double oldTotal, double newTotal, std::array<bool, 3> flexible) {
  // The space before the span, the span and the space after it. Example: a parent grows from 100
  // to 150 around a span at 10 of length 60, which leaves 30 after it. With length and end
  // flexible, the length gains 60/90 of 50, about 33.3, and the start stays at 10.
  const std::array measures{span.start, span.length, oldTotal - span.start - span.length};
  double sum = 0;
  for (size_t i = 0; i < measures.size(); ++i) {
    sum += flexible[i] ? std::abs(measures[i]) : 0;
  }
  const auto growth = [&](size_t i) {
    if (!flexible[i]) {
      return 0.0;
    }
    // The count is at least one, as this measure is itself flexible.
    const double share = sum > 0 ? std::abs(measures[i]) / sum : 1.0 / std::ranges::count(flexible, true);
    return share * (newTotal - oldTotal);
  };
  return {span.start + growth(0), span.length + growth(1)};
}

QRectF autoresized(const QRectF& frame, Autoresizing rule, QSize from, QSize to) {
  const Span x =
      resized({frame.x(), frame.width()}, from.width(), to.width(),
              {rule.testFlag(Flexible::Left), rule.testFlag(Flexible::Width), rule.testFlag(Flexible::Right)});
  const Span y =
      resized({frame.y(), frame.height()}, from.height(), to.height(),
              {rule.testFlag(Flexible::Top), rule.testFlag(Flexible::Height), rule.testFlag(Flexible::Bottom)});
  return {x.start, y.start, x.length, y.length};
}

}  // namespace

View::View(QWidget* parent) : QWidget(parent) {
  // Qt gives a new widget a size of its own, which is cleared here.
  setGeometry(0, 0, 0, 0);
  shownFrame_ = geometry();
  if (parent) {
    QWidget::setVisible(true);
  }
}

void View::addSubview(View* view) {
  if (view->parentWidget() != this) {
    // Qt's setParent hides the widget and moves it to the origin. Hiding can come back through
    // setVisible and change `hidden_`, so both are read first and put back after.
    const bool hidden = view->hidden_;
    const QRect place = view->geometry();
    view->setParent(this);
    view->setGeometry(place);
    view->setVisible(!hidden);
  }
  view->raise();
  if (focusRing_) {
    focusRing_->raise();
  }
}

void View::insertSubview(View* view, int index) {
  addSubview(view);
  // The view is by now the last in the list. Example: D inserted at 1 into A, B, C makes A, B, C,
  // D, and going under B gives A, D, B, C. An index past the end finds null, or the view itself,
  // and leaves it on top.
  if (View* next = subviews().value(std::max(index, 0)); next && next != view) {
    view->stackUnder(next);
  }
}

QList<View*> View::subviews() const {
  QList<View*> views;
  for (QObject* child : children()) {
    if (auto* view = dynamic_cast<View*>(child)) {
      views.append(view);
    }
  }
  return views;
}

View* View::superview() const {
  return dynamic_cast<View*>(parentWidget());
}

void View::discard() {
  detach();
  // The shared pointer holds nothing, but its deleter still runs when it is released. The QPointer
  // turns null if the view has been deleted by then.
  releaseLater(std::shared_ptr<void>(nullptr, [view = QPointer<View>(this)](void*) { delete view.data(); }));
}

void View::detach() {
  const bool hidden = hidden_;
  const QRect place = geometry();
  setParent(nullptr);
  setGeometry(place);
  hidden_ = hidden;
}

// Searches depth first, from the back. Tags start at 0, so a search for 0 ends at the first view
// that was never given another.
View* View::findTag(int tag) {
  if (tag_ == tag) {
    return this;
  }
  for (View* view : subviews()) {
    if (View* found = view->findTag(tag)) {
      return found;
    }
  }
  return nullptr;
}

bool View::answersTo(const QString& text) const {
  const QStringList names = shownTexts() + QStringList{accessibleName(), objectName()};
  // Only the names are simplified: a `text` with doubled or outer spaces matches nothing.
  return std::ranges::any_of(names, [&](const QString& name) { return name.simplified() == text; });
}

QRectF View::frame() const {
  // Qt's own move and resize go past setFrame.
  return geometry() == shownFrame_ ? frame_ : QRectF(geometry());
}

void View::setFrame(const QRectF& frame) {
  frame_ = frame;
  // Set before the change starts, so that frame() answers the new frame at once, even while the
  // geometry is still the old one. The movement starts from the geometry on screen, so one that
  // replaces another goes on from where that had come.
  shownFrame_ = geometry();
  Animator::change(*this, Animator::Property::Frame, [this, from = QRectF(geometry()), frame](double progress) {
    showFrame({mix(from.topLeft(), frame.topLeft(), progress), mix(from.size(), frame.size(), progress)});
  });
}

void View::setOrigin(const QPointF& origin) {
  setFrame({origin, frame().size()});
}

void View::setSize(const QSizeF& size) {
  setFrame({frame().topLeft(), size});
}

void View::setCenter(const QPointF& center) {
  setFrame(frame().translated(center - frame().center()));
}

void View::sizeToFit() {
  // A plain QWidget without a layout has an invalid hint, which leaves the size alone.
  if (const QSize wanted = sizeHint(); wanted.isValid()) {
    setSize(wanted);
  }
}

void View::setAlpha(double alpha) {
  alpha_ = std::clamp(alpha, 0.0, 1.0);
  // Passes the view's own setting back in just to work out the attribute again: from the start of
  // a fade to 0, touches already go through.
  setTouchTransparent(touchTransparent_);
  Animator::change(*this, Animator::Property::Alpha, [this, from = shownAlpha_, to = alpha_](double progress) {
    // Takes the transform as it is shown at this step, as setTransform takes the alpha, so that
    // the two can move at the same time without undoing each other.
    showLook(mix(from, to, progress), shownTransform_);
  });
}

void View::setTransform(const Transform& transform) {
  transform_ = transform;
  Animator::change(*this, Animator::Property::Transform, [this, from = shownTransform_, to = transform](double t) {
    showLook(shownAlpha_,
             {mix(from.scale, to.scale, t), mix(from.rotationRad, to.rotationRad, t), mix(from.shift, to.shift, t)});
  });
}

void View::showFrame(const QRectF& frame) {
  // Widgets lie on whole points, while `frame_` keeps the fractions. A negative size becomes zero.
  // This is stored before setGeometry, whose resize event may lay out subviews that ask for
  // frame().
  shownFrame_ = QRect(frame.topLeft().toPoint(), frame.size().toSize().expandedTo({0, 0}));
  setGeometry(shownFrame_);
  // Qt holds back the resize event of a hidden widget, but screens are laid out before they are shown.
  noteSize();
}

void View::showLook(double alpha, const Transform& transform) {
  shownAlpha_ = alpha;
  shownTransform_ = transform;
  const bool plain = alpha == 1 && transform == Transform{};
  // The effect is made at the first look that needs it. Later it is only switched off when the
  // look is plain again, so that Qt paints the view directly.
  if (!effect_ && !plain) {
    effect_ = new ViewEffect;
    setGraphicsEffect(effect_);
  }
  if (effect_) {
    effect_->setLook(alpha, transform);
    effect_->setEnabled(!plain);
  }
}

void View::noteSize() {
  // One change can arrive twice, from showFrame and from resizeEvent; the second finds the size
  // already noted.
  if (size() == laidOutSize_) {
    return;
  }
  // The new size is noted before any subview is touched, so a call that comes back here during the
  // layout does not autoresize them again from the old one.
  const QSize old = std::exchange(laidOutSize_, size());
  for (View* view : subviews()) {
    if (view->autoresizing_) {
      view->setFrame(autoresized(view->frame(), view->autoresizing_, old, size()));
    }
  }
  layoutSubviews();
}

void View::setBackgroundColor(const QColor& color) {
  backgroundColor_ = color;
  update();
}

void View::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void View::setBorder(const QColor& color, double width) {
  borderColor_ = color;
  borderWidth_ = width;
  update();
}

void View::setVisible(bool visible) {
  hidden_ = !visible;
  // Without a parent, showing is only remembered in `hidden_`, which addSubview reads later.
  if (parentWidget() || !visible) {
    QWidget::setVisible(visible);
  }
}

void View::setTouchTransparent(bool transparent) {
  touchTransparent_ = transparent;
  setAttribute(Qt::WA_TransparentForMouseEvents, transparent || alpha_ == 0);
}

void View::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  fitPointsToSmallPixels(painter);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath outline;
  outline.addRoundedRect(bounds(), cornerRadius_, cornerRadius_);
  if (backgroundColor_.alpha() > 0) {
    painter.fillPath(outline, backgroundColor_);
  }

  // The rounded clip holds for draw() alone; the restore lifts it before the children and the
  // border, which goes on last.
  painter.save();
  if (cornerRadius_ > 0) {
    painter.setClipPath(outline);
  }
  draw(painter);
  painter.restore();
  drawShrunkChildren(painter, *this);

  if (borderWidth_ > 0) {
    // A pen is centred on its path, so half its width is taken off each side to keep the border
    // inside the view. Width 2 and corner radius 8 give an inset of 1 and a radius of 7, whose
    // outer edge has radius 8 again.
    const double inset = borderWidth_ / 2;
    const double radius = std::max(0.0, cornerRadius_ - inset);
    painter.setPen(QPen(borderColor_, borderWidth_));
    painter.drawRoundedRect(bounds().adjusted(inset, inset, -inset, -inset), radius, radius);
  }
}

QPainterPath View::focusOutline() const {
  // The inset is 2, half of the 4 that the dark stroke is wide, so the stroke just reaches the
  // view's edge and is not clipped.
  const double inset = kFocusRingWidth / 2 + kFocusRingEdgeWidth;
  const double radius = std::max(kFocusRingMinRadius, cornerRadius_ - inset);
  QPainterPath outline;
  outline.addRoundedRect(bounds().adjusted(inset, inset, -inset, -inset), radius, radius);
  return outline;
}

void View::setFocusRingShown(bool shown) {
  if (shown && !focusRing_) {
    focusRing_ = new FocusRing(*this);
  } else if (QWidget* ring = shown ? nullptr : focusRing_.data()) {
    // The focus leaves as Qt hides a view and its children, and a child deleted then is one that Qt still goes on to.
    focusRing_ = nullptr;
    ring->hide();
    // The view may be deleted first and its ring with it, which leaves the QPointer null.
    releaseLater(std::shared_ptr<void>(nullptr, [ring = QPointer(ring)](void*) { delete ring.data(); }));
  }
}

void View::resizeEvent(QResizeEvent* /*event*/) {
  if (focusRing_) {
    focusRing_->setGeometry(rect());
  }
  noteSize();
}

void View::focusInEvent(QFocusEvent* event) {
  // A ring shows where the keys have taken the focus; a touch needs none.
  if (event->reason() != Qt::ActiveWindowFocusReason) {
    // Focus that comes by a touch or from code also takes away a ring left from before.
    setFocusRingShown(event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
  }
  QWidget::focusInEvent(event);
}

void View::focusOutEvent(QFocusEvent* event) {
  // When the whole window loses the focus the ring stays, and focusInEvent skips the same reason,
  // so it is still there when the window comes back.
  if (event->reason() != Qt::ActiveWindowFocusReason) {
    setFocusRingShown(false);
  }
  QWidget::focusOutEvent(event);
}

QWidgetList childrenInReadingOrder(const QWidget& parent) {
  QWidgetList children;
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    const auto* view = dynamic_cast<View*>(child);
    if (child && !child->isWindow() && !child->isHidden() && !(view && view->alpha() == 0) &&
        !dynamic_cast<FocusRing*>(child)) {
      children.append(child);
    }
  }
  // Sorts by the exact top edge, then by the left one: a child at y 10, x 50 comes before one at y
  // 12, x 0. Children at the same place keep their stacking order.
  std::ranges::stable_sort(children, {}, [](const QWidget* child) { return std::pair(child->y(), child->x()); });
  return children;
}

void scrollIntoView(const QWidget& widget) {
  // Goes from the innermost view outwards, so an outer one sees the widget where the inner ones
  // have already moved it.
  for (QWidget* ancestor = widget.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    if (auto* view = dynamic_cast<View*>(ancestor)) {
      view->bringIntoView(widget);
    }
  }
}

}  // namespace velora::ui
