#pragma once

#include <functional>
#include <memory>

#include <QUrl>

#include "ui/core/view.h"

namespace velora::ui {

class EnginePage;

enum class NavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3, Other = 5 };

/// Where a web view is about to go. What `load`, a redirect or a script asks for is of the type `Other`.
struct WebRequest {
  /// With its fragment.
  QUrl url;
  NavigationType type = NavigationType::Other;
  /// The encoded fields of a posted form; otherwise empty.
  QByteArray body;
};

struct WebError {
  int code = 0;
  /// The engine's own words.
  QString description;
  /// Why, in the words of someone who is no engineer: no connection, the server not found or silent, and the like.
  QString reason;
};

/// Shows web pages. The engine is loaded and started with the first load. Offline nothing is reached, and on the
/// virtual clock nothing but loopback. Callbacks may load another page or discard the view.
class WebView : public View {
public:
  WebView();
  ~WebView() override;

  /// Asked before every navigation of the page as a whole, redirects included; false refuses it. Only web addresses are
  /// ever loaded, but those of `kCallbackSchemes` are asked about too.
  std::function<bool(const WebRequest&)> shouldStartLoad;
  /// A load that starts ends in one of the three that follow, unless another load takes its place.
  std::function<void()> onStartLoad;
  /// An error page from the server counts as finished.
  std::function<void()> onFinishLoad;
  std::function<void(const WebError&)> onFailLoad;
  /// Stopped, or redirected to an address that was refused. Neither is a failure.
  std::function<void()> onCancelLoad;

  /// An empty address blanks the view.
  void load(const QUrl& url);
  /// Posts encoded form fields.
  void post(const QUrl& url, const QByteArray& body);
  void loadHtml(const QString& html, const QUrl& baseUrl = {});
  void stopLoading();
  bool isLoading() const;
  QUrl url() const;

  /// Runs a script in the page. `done` gets its result as text on a later turn, unless the view is gone by then. The
  /// text of "document.body.innerText" has no closing line break.
  void evaluate(const QString& script, std::function<void(const QString&)> done = {});

  QStringList shownTexts() const override;
  /// Finds a link, a button or a field by its text, label, placeholder, name or id.
  std::optional<QPoint> locate(const QString& text) override;

protected:
  void layoutSubviews() override;
  bool event(QEvent* event) override;

private:
  EnginePage& page();

  std::unique_ptr<EnginePage> page_;
};

}  // namespace velora::ui
