#pragma once

#include <stdexcept>

#include <QPointF>
#include <QString>

namespace velora::platform {
class VirtualRunLoop;
}

namespace velora::ui {

class View;
class Window;

/// Why a user could not have done that.
class GestureError : public std::runtime_error {
public:
  explicit GestureError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// Works a window as a user does, by mouse and key events that enter where the desktop's would. Points are the
/// window's. Nothing is settled afterwards. What cannot be done throws `GestureError`.
class Finger {
public:
  Finger(Window& window, platform::VirtualRunLoop& loop) : window_(window), loop_(loop) {}

  /// Taps the frontmost control or row with exactly this text, accessible name or object name, scrolling to it first.
  /// One that is covered, hidden or disabled cannot be tapped.
  void tap(const QString& text);
  void tapAt(const QPoint& point);
  void doubleTapAt(const QPoint& point);
  /// Taps the navigation bar's back button.
  void back();

  /// Comes to rest before lifting, so that nothing coasts on.
  void drag(const QPoint& from, const QPoint& to);
  /// Lifts at full speed.
  void flick(const QPoint& from, const QPoint& to);
  void press(const QPoint& point);
  void moveTo(const QPoint& point);
  void release(const QPoint& point);

  /// Into the focused field; a line break is Return.
  void type(const QString& text);
  void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

private:
  /// Where to tap, or else why not.
  struct Aim {
    QPoint point;
    QString obstacle;
  };

  Aim aimAt(View& view, const View& target, const QPoint& point) const;
  Aim aimAtNamed(const QString& text);
  Aim aimAtPart(const QString& text);
  void slide(const QPoint& from, const QPoint& to, int frames);

  Window& window_;
  platform::VirtualRunLoop& loop_;
};

}  // namespace velora::ui
