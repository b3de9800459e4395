#include "ui/web/web_engine.h"

#include <tuple>

#include <QCoreApplication>
#include <QOpenGLContext>

#include "platform/localization.h"
#include "platform/module.h"
#include "platform/network/addresses.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "ui/dialogs/alert.h"
#include "ui/web/load_failure.h"
#include "ui/web/web_profile.h"

// Qt's own, exported but declared in no public header; the engine's modules set the share context with it too.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace velora::ui {
namespace {

WebEngine* loaded = nullptr;

// The entry point is engine/engine_module.cpp's.
constexpr platform::Module kEngineModule{.file = "velora_web_engine", .entry = "veloraWebEngine"};

// The module takes these from the program. A program that shows pages links this file, and naming them here links
// them too, whether or not the program uses them itself.
[[gnu::used]] const std::tuple kTakenByModule{static_cast<Dialog* (*)(const Alert&)>(&showAlert),
                                              &platform::resourcePath, &platform::localized, &platform::isLoopbackHost,
                                              &loadFailure};

/// The engine draws through a context shared with the application's, which it expects to find made before the
/// application was. Made here instead, it costs only the runs that show a page.
void shareGraphicsContext() {
  if (QOpenGLContext::globalShareContext() == nullptr) {
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
  }
}

/// On Linux the engine keeps a page's content from screen readers unless told otherwise before it starts; told, it
/// builds that content for them only while one is listening.
void letScreenReadersIn() {
  constexpr const char* kLinuxAccessibility = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
  if (!qEnvironmentVariableIsSet(kLinuxAccessibility)) {
    qputenv(kLinuxAccessibility, "1");
  }
}

WebEngine* loadModule() {
  shareGraphicsContext();
  letScreenReadersIn();
  return platform::loadModule<WebEngine>(kEngineModule);
}

}  // namespace

WebEngine& webEngine() {
  if (!loaded) {
    loaded = loadModule();
  }
  return *loaded;
}

WebEngine* loadedWebEngine() {
  return loaded;
}

void deleteAllWebCookies() {
  if (loaded) {
    loaded->deleteAllCookies();
  }
}

void deleteWebCookies(const QUrl& url) {
  if (loaded) {
    loaded->deleteCookies(url);
  }
}

}  // namespace velora::ui
