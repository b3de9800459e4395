#pragma once

#include <functional>
#include <optional>

#include <QAccessible>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace velora::ui {

class ViewEffect;

/// Which of a view's measures give way when its parent is resized; the others stay as they are.
enum class Flexible { Left = 1, Width = 2, Right = 4, Top = 8, Height = 16, Bottom = 32, Size = 18, Margins = 45 };
Q_DECLARE_FLAGS(Autoresizing, Flexible)
Q_DECLARE_OPERATORS_FOR_FLAGS(Autoresizing)

/// A scale and a clockwise turn about the view's centre, and a shift. It changes the look, not where touches land.
struct Transform {
  double scale = 1;
  double rotationRad = 0;
  QPointF shift;

  bool operator==(const Transform&) const = default;
};

/// A rectangle of the screen, and the base of every element. Its parent owns it and clips it. It starts out shown,
/// clear and of no size:
///
///     auto* label = parent->add<Label>({12, 0, 200, 44}, text);
class View : public QWidget {
public:
  explicit View(QWidget* parent = nullptr);

  /// Makes a subview from the constructor's arguments and puts it on top of the others.
  template <typename T = View, typename... Args>
  T* add(const QRectF& frame, Args&&... args) {
    auto* view = new T(std::forward<Args>(args)...);
    view->setFrame(frame);
    addSubview(view);
    return view;
  }
  /// Takes the view over, from another parent if it has one, and puts it on top.
  void addSubview(View* view);
  /// The same, at a place counted from the back.
  void insertSubview(View* view, int index);
  /// From the back to the front.
  QList<View*> subviews() const;
  View* superview() const;
  /// Leaves the screen at once and is deleted on a later turn, so that a view's own callback may call this.
  void discard();
  /// Leaves the parent without being deleted: the caller owns the view until it is added again.
  void detach();

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  /// This view or its first descendant with the tag; null when there is none or it is not a `T`.
  template <typename T = View>
  T* viewWithTag(int tag) {
    return dynamic_cast<T*>(findTag(tag));
  }

  /// Frame, alpha and transform move gradually when set inside `animate`; the getters answer the final value at once.
  QRectF frame() const;
  void setFrame(const QRectF& frame);
  void setFrame(double x, double y, double width, double height) { setFrame({x, y, width, height}); }
  void setOrigin(const QPointF& origin);
  void setSize(const QSizeF& size);
  QPointF center() const { return frame().center(); }
  void setCenter(const QPointF& center);
  /// The area as it is drawn now, in the view's own coordinates.
  QRectF bounds() const { return rect(); }
  /// Takes the size that the content asks for, keeping the origin.
  void sizeToFit();
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& transform);

  void setAutoresizing(Autoresizing autoresizing) { autoresizing_ = autoresizing; }
  const QColor& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const QColor& color);
  double cornerRadius() const { return cornerRadius_; }
  /// Rounds the background, the border and what the view draws itself.
  void setCornerRadius(double radius);
  void setBorder(const QColor& color, double width);

  /// Whether this view was hidden itself, whatever its ancestors are.
  bool isHidden() const { return hidden_; }
  /// A view without a parent never becomes a window of the desktop: it shows once it is added.
  void setVisible(bool visible) override;
  /// Touches go through such a view, and through its subviews, to whatever lies behind, as they do at alpha 0.
  void setTouchTransparent(bool transparent);
  /// The touch that began here now belongs to another view, as when a list starts to scroll.
  virtual void cancelTouch() {}

  /// The texts that this view draws itself, for scripts and tests.
  virtual QStringList shownTexts() const { return {}; }
  /// Whether a shown text, the accessible name or the object name is this text, with its white space simplified.
  bool answersTo(const QString& text) const;
  /// Whether a touch here does something.
  virtual bool isTappable() const { return false; }
  /// For a view with parts that are not views, or not yet (segments, rows): brings the part with this text into sight
  /// and returns where to touch it.
  virtual std::optional<QPoint> locate(const QString& /*text*/) { return std::nullopt; }
  /// For a view that scrolls: moves so that the descendant is in sight.
  virtual void bringIntoView(const QWidget& /*descendant*/) {}
  /// What a screen reader calls this kind of view.
  virtual QAccessible::Role accessibleRole() const { return QAccessible::Pane; }
  /// For a text that only repeats what a control or a neighbour already says to a screen reader, which would then
  /// read it twice: the reader passes it by, and it still shows.
  void setHiddenFromReader(bool hidden) { hiddenFromReader_ = hidden; }
  bool isHiddenFromReader() const { return hiddenFromReader_; }
  /// For a view that only lays out parts which lie among its neighbours', such as a panel as large as the screen: a
  /// screen reader meets its parts among its parent's children, in reading order with theirs, and not this view.
  void setFoldedForReader(bool folded) { foldedForReader_ = folded; }
  bool isFoldedForReader() const { return foldedForReader_; }
  /// Whether a screen reader may press this view now, and what its press does: what a tap does.
  virtual bool isPressable() const { return false; }
  virtual void press() {}
  /// For a view that builds its parts only as they come into sight, as a table builds its rows: brings into sight
  /// the part that Tab, or Shift+Tab when not `next`, reaches from the focused descendant. `target` is what it would
  /// reach among the parts built now, if anything. Answers whether it built or moved anything.
  virtual bool revealFocusTarget(const QWidget& /*focused*/, const QWidget* /*target*/, bool /*next*/) { return false; }
  /// The same, for Tab coming in from outside the view: brings into sight its first part, or its last for Shift+Tab.
  /// Answers whether it built or moved anything.
  virtual bool revealFocusEntry(bool /*next*/) { return false; }
  /// For a view that builds its parts as they come into sight: how to find again, when its screen comes back, the
  /// part of it that has the focus now, whose widget may by then show another part. Empty for the widget itself.
  virtual std::function<QWidget*()> focusReturn(const QWidget& /*focused*/) { return {}; }
  /// Where the keyboard's focus ring goes, in the view's own coordinates.
  virtual QPainterPath focusOutline() const;
  /// The ring comes and goes by itself with the focus, which may also be that of a part that is not a view.
  void setFocusRingShown(bool shown);
  bool isFocusRingShown() const { return focusRing_ != nullptr; }

protected:
  /// Draws the content over the background. The painter is antialiased.
  virtual void draw(QPainter& /*painter*/) {}
  /// Called after each change of size, when the subviews have been autoresized.
  virtual void layoutSubviews() {}

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  View* findTag(int tag);
  void showFrame(const QRectF& frame);
  void showLook(double alpha, const Transform& transform);
  void noteSize();

  QRectF frame_;
  QRect shownFrame_;
  QSize laidOutSize_{0, 0};
  Autoresizing autoresizing_;
  double alpha_ = 1;
  double shownAlpha_ = 1;
  Transform transform_;
  Transform shownTransform_;
  ViewEffect* effect_ = nullptr;
  QColor backgroundColor_{0, 0, 0, 0};
  QColor borderColor_;
  double borderWidth_ = 0;
  double cornerRadius_ = 0;
  int tag_ = 0;
  bool hidden_ = false;
  bool touchTransparent_ = false;
  bool hiddenFromReader_ = false;
  bool foldedForReader_ = false;
  /// Drawn over the subviews while the keys have brought the focus here.
  QPointer<QWidget> focusRing_;
};

/// Has every scrolling view around the widget bring it into sight.
void scrollIntoView(const QWidget& widget);

/// The children that someone reading the screen meets, from the top left: neither hidden nor clear, and without the
/// focus ring. Qt keeps them in the order in which they were raised.
QWidgetList childrenInReadingOrder(const QWidget& parent);

}  // namespace velora::ui
