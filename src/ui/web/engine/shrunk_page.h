#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWidget>

class QWebEngineView;

namespace velora::ui {

/// The engine lays a page out at no less than a pixel a CSS pixel, and hands its frames to a scene that Qt draws in
/// software into an image of the view's size in pixels, a pixel a point: where a point takes less than a pixel, as on
/// a phone shrunk to fit a small screen, that image held only part of the page, which Qt then stretched over the view
/// in points taken as pixels, so that the page came out too large and ran off the phone's edge. There the page stays
/// laid out a CSS pixel a point, at the phone's width; its scene is shrunk to fill the image, and the image is drawn a
/// pixel a pixel where the view lies, as the rest of the phone is. The engine places a click or a touch by where it
/// lies in the scene's window, which the scene's scale leaves alone, so they need no help. At a pixel a point or more
/// nothing changes.
///
/// At any zoom, the zoom changes as the window is resized, which Qt tells no widget of, while the scene keeps its
/// image at the zoom it was made at and the engine draws at the old one too: the page came out narrower or larger than
/// the phone, beside pieces of what was there before. The scene is told as Qt tells it of a move to another screen.
class ShrunkPage : public QObject {
public:
  explicit ShrunkPage(QWebEngineView& view);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void watch(QObject* child);
  void followZoom(QQuickWidget& scene);
  /// The scene's scale follows the window's zoom, which changes as the window is resized. Answers that scale.
  static double fit(QQuickWidget& scene);
  static bool drawn(QQuickWidget& scene, const QEvent& event);

  QWebEngineView& view_;
  /// The scene last painted, and the zoom that it was painted at.
  QPointer<QQuickWidget> zoomed_;
  double zoom_ = 0;
};

}  // namespace velora::ui
