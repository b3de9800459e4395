#pragma once

#include <QPointer>

#include "platform/tracked.h"
#include "ui/core/frame_ticker.h"
#include "ui/core/view.h"
#include "ui/scroll/drag_gesture.h"
#include "ui/scroll/scroll_physics.h"

namespace velora::ui {

class ScrollIndicator;
class ScrollView;

class ScrollDelegate : public virtual platform::Tracked {
public:
  /// The offset changed, for whatever reason.
  virtual void scrollViewDidScroll(ScrollView& /*view*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*view*/) {}
  /// An inset that is set here decides where the content comes to rest.
  virtual void scrollViewDidEndDragging(ScrollView& /*view*/, bool /*willDecelerate*/) {}
  /// The content came to rest after a drag, the mouse wheel or a key.
  virtual void scrollViewDidEndDecelerating(ScrollView& /*view*/) {}
  /// The content came to rest after an animated call.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*view*/) {}
};

/// Shows part of a larger content, which a finger, the mouse, its wheel and the keys move. What scrolls is added to
/// `content()`; subviews of the scroll view itself float above it.
///
///     scroll->content()->add<Label>({12, 600, 296, 44}, text);
///     scroll->setContentSize({320, 700});
class ScrollView : public View {
public:
  ScrollView();

  void setScrollDelegate(ScrollDelegate* delegate) { scrollDelegate_ = delegate; }

  View* content() const { return content_; }
  QSizeF contentSize() const { return contentSize_; }
  void setContentSize(const QSizeF& size);
  /// Takes over a view that sits just above the content, where pulling down uncovers it. It keeps its height.
  void setOverscrollHeader(View* header);

  /// The point of the content that is at the top left corner.
  QPointF contentOffset() const { return offset_; }
  /// An offset beyond the content is kept until the runner scrolls.
  void setContentOffset(const QPointF& offset, bool animated = false);
  /// Moves no farther than it must. `area` is in the content's coordinates.
  void scrollToVisible(const QRectF& area, bool animated = false);
  QMarginsF contentInset() const { return inset_; }
  /// Extra room around the content. Content that may no longer rest where it is glides back.
  virtual void setContentInset(const QMarginsF& inset);

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  /// Comes to rest only on multiples of the view's own size.
  void setPagingEnabled(bool enabled) { paging_ = enabled; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  /// Lets content that fits be pulled up and down all the same.
  void setAlwaysBouncesVertically(bool always) { alwaysBouncesVertically_ = always; }
  void setShowsScrollIndicator(bool shows) { showsIndicator_ = shows; }

  bool isDragging() const { return drag_.isActive(); }
  /// Moving by itself after a drag, the mouse wheel or a key.
  bool isDecelerating() const { return motion_ && motion_->cause != Cause::Call; }

  void bringIntoView(const QWidget& descendant) override;

protected:
  /// The part of the content that is in sight has changed. Called before the delegate hears of it.
  virtual void visibleAreaChanged() {}
  ScrollRange range(Qt::Orientation axis) const;
  QPointF clamped(const QPointF& offset) const;

  void layoutSubviews() override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  enum class Cause { Finger, WheelOrKey, Call };
  struct Motion {
    Glide x;
    Glide y;
    Cause cause;
    double elapsedSec = 0;
  };

  bool canScroll(Qt::Orientation axis) const;
  /// Tab stops at the view itself only while it scrolls and holds nothing else that the keys reach, so that its
  /// content can still be moved by keys. A subclass that sets its own focus policy keeps that policy.
  void updateTabStop();
  bool wantsTabStop() const;
  /// Has more content than shows, and lets it be moved.
  bool scrolls() const;
  bool holdsFocusable() const;
  void beginDrag();
  void continueDrag(QPointF translation);
  void endDrag(QPointF fingerVelocity);
  Glide glideAfterDrag(Qt::Orientation axis, QPointF velocity) const;
  bool scrollBy(QPointF distance);
  void glideTo(QPointF target, Cause cause);
  void startMotion(Motion motion);
  void advanceMotion(double elapsedSec);
  void stopMotion();
  void showOffset(QPointF offset);
  void keepWithinContent();
  void placeContent();

  View* content_;
  ScrollIndicator* indicator_;
  QPointer<View> overscrollHeader_;
  platform::WeakRef<ScrollDelegate> scrollDelegate_;
  QSizeF contentSize_{0, 0};
  QMarginsF inset_;
  QPointF offset_;
  DragGesture drag_{*this};
  /// Where the content was when the drag began, before any stretch.
  QPointF dragStart_;
  std::optional<Motion> motion_;
  FrameTicker ticker_;
  bool scrollEnabled_ = true;
  bool paging_ = false;
  bool bounces_ = true;
  bool alwaysBouncesVertically_ = false;
  bool showsIndicator_ = true;
  /// The focus policy that `updateTabStop` set last. Once the policy is another, a subclass has chosen it.
  Qt::FocusPolicy ownFocusPolicy_ = Qt::TabFocus;
};

}  // namespace velora::ui
