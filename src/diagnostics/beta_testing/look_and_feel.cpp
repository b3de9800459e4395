#include "diagnostics/beta_testing/look_and_feel.h"

#include <QGuiApplication>

#include "diagnostics/beta_testing/base64.h"
#include "diagnostics/beta_testing/environment.h"
#include "diagnostics/beta_testing/network/network_manager.h"
#include "platform/files.h"
#include "platform/text.h"

namespace velora::beta_testing {
namespace {

constexpr size_t kMaxImageBytes = 1 << 20;

constexpr std::pair<const char*, const char*> kBuiltInImages[] = {
#include "built_in_images.inc"
};

int imageScale() {
  return qGuiApp && qGuiApp->devicePixelRatio() == 2 ? 2 : 1;
}

}  // namespace

void setupLookAndFeel() {
  for (const auto& [name, text] : kBuiltInImages) {
    const QString path = cachePath(QString::fromLatin1(name));
    if (const auto bytes = QFile::exists(path) ? std::nullopt : base64Decode(text, kMaxImageBytes)) {
      platform::writeFileAtomically(path, QByteArray::fromStdString(*bytes));
    }
  }
}

void getLatestLookAndFeel(const QString& url) {
  BetaNetworkManager::shared().addEventOperation(
      std::make_shared<BetaHTTPOperation>(url), [](const BetaHTTPOperation& done) {
        if (!done.error()) {
          platform::writeFileAtomically(cachePath(u"lookandfeel.html"_s), *done.responseBody());
          setupLookAndFeel();
        }
      });
}

QString imagePath(const QString& name, const QString& extension) {
  return cachePath(extension.isEmpty() ? name : name + (imageScale() == 2 ? u"@2x."_s : u"."_s) + extension);
}

ui::Image builtInImage(const QString& name, const QString& extension) {
  QImage pixels(imagePath(name, extension));
  pixels.setDevicePixelRatio(imageScale());
  return ui::Image(pixels);
}

}  // namespace velora::beta_testing
