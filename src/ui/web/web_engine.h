#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QUrl>

namespace velora::ui {

class WebView;

/// The engine's side of one web view: its page, and the widget that draws it as a child of the view.
class EnginePage {
public:
  virtual ~EnginePage() = default;

  /// With a body the request is a post.
  virtual void request(const QUrl& url, const std::optional<QByteArray>& body) = 0;
  virtual void requestHtml(const QString& html, const QUrl& baseUrl) = 0;
  virtual void stop() = 0;
  virtual bool isLoadUnderWay() const = 0;
  virtual QUrl url() const = 0;
  virtual void evaluate(const QString& script, std::function<void(const QString&)> done) = 0;
  virtual QStringList texts() const = 0;
  virtual std::optional<QPoint> locate(const QString& text) = 0;
  virtual void setGeometry(const QRect& rect) = 0;
};

/// The web engine costs a start some tens of libraries, and most runs never show a page, so it lives in a module of
/// its own that is loaded the first time one is shown.
class WebEngine {
public:
  virtual std::unique_ptr<EnginePage> makePage(WebView& view) = 0;
  virtual void deleteCookies(const QUrl& url) = 0;
  virtual void deleteAllCookies() = 0;

protected:
  ~WebEngine() = default;
};

/// Loads the module the first time, and keeps it loaded. A module that is missing or broken ends the program, since
/// a view without its engine could only pretend to load.
WebEngine& webEngine();
/// None until the first page has been made.
WebEngine* loadedWebEngine();

}  // namespace velora::ui
