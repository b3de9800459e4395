/*
 * Builds the page behind a web view on Qt WebEngine and hands the engine out through one exported
 * function. The engine object makes a page for each view it is given and passes on requests to
 * delete cookies. Within a page, loading and scripts go to the web page, texts and look-ups to the
 * mirror, and geometry to the engine's widget.
 */
#include <QWebEngineView>

#include "ui/web/engine/accessible_page_part.h"
#include "ui/web/engine/page_mirror.h"
#include "ui/web/engine/shared_profile.h"
#include "ui/web/engine/shrunk_page.h"
#include "ui/web/engine/web_page.h"
#include "ui/web/web_engine.h"

namespace velora::ui {
namespace {

class ModulePage : public EnginePage {
public:
  explicit ModulePage(WebView& view)
      : page_(new WebPage(sharedWebProfile(), view)), engineView_(new QWebEngineView(page_, &view)) {
    engineView_->setContextMenuPolicy(Qt::NoContextMenu);
    // Puts the widget beneath its siblings in the view. It is shown explicitly because a child
    // added to a parent that is already visible stays hidden until then.
    engineView_->lower();
    engineView_->show();
    new ShrunkPage(*engineView_);
    AccessiblePagePart::standIn(*engineView_);
    mirror_ = std::make_unique<PageMirror>(*engineView_);
    page_->setMirror(mirror_.get());
  }

  ~ModulePage() override {
    // The page reports to the view, so it goes first, then what watches the engine's widget, then the widget.
    delete page_;
    // Left to the member's own destruction, the mirror would go after this body, when the widget
    // it refers to was already deleted.
    mirror_.reset();
    delete engineView_;
  }

  ModulePage(const ModulePage&) = delete;
  ModulePage& operator=(const ModulePage&) = delete;

  void request(const QUrl& url, const std::optional<QByteArray>& body) override { page_->request(url, body); }
  void requestHtml(const QString& html, const QUrl& baseUrl) override { page_->requestHtml(html, baseUrl); }
  void stop() override { page_->stop(); }
  bool isLoadUnderWay() const override { return page_->isLoadUnderWay(); }
  QUrl url() const override { return page_->url(); }
  void evaluate(const QString& script, std::function<void(const QString&)> done) override {
    page_->evaluate(script, std::move(done));
  }
  QStringList texts() const override { return mirror_->texts(); }
  std::optional<QPoint> locate(const QString& text) override { return mirror_->locate(text); }
  void setGeometry(const QRect& rect) override { engineView_->setGeometry(rect); }

private:
  // Declared before `engineView_`, whose initializer uses it.
  WebPage* page_;
  QWebEngineView* engineView_;
  std::unique_ptr<PageMirror> mirror_;
};

class ModuleEngine : public WebEngine {
public:
  std::unique_ptr<EnginePage> makePage(WebView& view) override { return std::make_unique<ModulePage>(view); }
  void deleteCookies(const QUrl& url) override { deleteProfileCookies(url); }
  void deleteAllCookies() override { deleteAllProfileCookies(); }
};

}  // namespace
}  // namespace velora::ui

extern "C" Q_DECL_EXPORT velora::ui::WebEngine* veloraWebEngine() {
  // Made on the first call and shared by later ones; the caller must not delete it.
  static velora::ui::ModuleEngine engine;
  return &engine;
}
