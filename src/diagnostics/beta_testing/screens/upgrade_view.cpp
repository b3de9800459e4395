#include "diagnostics/beta_testing/screens/upgrade_view.h"

#include "diagnostics/beta_testing/environment.h"
#include "diagnostics/beta_testing/look_and_feel.h"
#include "diagnostics/beta_testing/network/network_manager.h"
#include "diagnostics/beta_testing/session_controller.h"
#include "platform/device/url_gateway.h"
#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::beta_testing {
namespace {

constexpr QColor kHeaderGrey{25, 25, 25};
constexpr QColor kSeparatorGrey{196, 196, 196};
constexpr QColor kAccent{223, 70, 26};
constexpr double kNotesTop = 104;
constexpr double kFactsHeight = 75;
constexpr double kLineHeight = 15;
constexpr double kMargin = 12;

QFont plain() {
  return ui::theme::font(10);
}

QFont bold() {
  return ui::theme::boldFont(10);
}

}  // namespace

BetaUpgradeView::BetaUpgradeView(const QSizeF& size, const UpgradeOffer& offer)
    : BetaPanelView(size, {15, 35, size.width() - 30, size.height() - 50}),
      plistUrl_(offer.plistUrl),
      imageGetter_(std::make_shared<BetaHTTPOperation>(offer.iconUrl)) {
  addHeader();
  addBuild(offer);
  addNotes(offer.releaseNotes);
  addFacts(offer);
}

BetaUpgradeView::~BetaUpgradeView() {
  imageGetter_->cancel();
}

void BetaUpgradeView::addHeader() {
  const double width = frame().width();
  ui::View* header = content()->add({0, 0, width, 20});
  header->setBackgroundColor(kHeaderGrey);
  header->add<ui::ImageView>({5, 5, 10, 10}, ui::Image::named(u"app_icon"_s));
  header->add<ui::Label>({25, 2, width - 87, 16},
                         u"Installed Version: "_s + application_information::getApplicationVersion(), plain());
  header->add<ui::ImageView>({width - 55, 5, 10, 10}, builtInImage(u"icon_updatealert"_s, u"png"_s));
  header->add<ui::Label>({width - 40, 2, 37, 16}, u"Update"_s, plain(), kAccent);
}

void BetaUpgradeView::addBuild(const UpgradeOffer& offer) {
  auto* iconHolder = panel().add<ui::ImageView>({kMargin, 10, 60, 60});
  BetaNetworkManager::shared().addEventOperation(imageGetter_, [iconHolder](const BetaHTTPOperation& download) {
    iconHolder->setImage(ui::Image::fromData(download.responseBody().value_or(QByteArray())));
  });
  addLabel({82, 10, panel().frame().width() - 100, 20}, offer.appName, ui::theme::boldFont(15));
  addLabel({82, 40, 41, kLineHeight}, u"Version:"_s, bold());
  addLabel({123, 40, 75, kLineHeight}, offer.version, plain());
  addLabel({82, 55, 48, kLineHeight}, u"Released:"_s, bold());
  addLabel({130, 55, 68, kLineHeight}, offer.releaseDate, plain());
  addButton({200, 45, 80, 25}, u"Install"_s, u"button_install"_s, [this] { upgradePressed(); });
  addSeparator(79);
}

void BetaUpgradeView::addNotes(const QString& releaseNotes) {
  addLabel({kMargin, 88, 80, kLineHeight}, u"Release Notes:"_s, bold());
  const ui::Label* notes =
      addWrappedLabel({kMargin, kNotesTop}, panel().frame().width() - 2 * kMargin, releaseNotes, plain());
  if (const double needed = notes->frame().bottom() + kMargin + kFactsHeight; needed > panel().frame().height()) {
    growPanel(needed, 15);
  }
}

void BetaUpgradeView::addFacts(const UpgradeOffer& offer) {
  double top = panel().frame().height() - kFactsHeight;
  addSeparator(top);
  top += kMargin;
  for (const auto& [caption, value] :
       {std::pair(u"Company:"_s, offer.companyName), {u"Size:"_s, offer.size}, {u"Built For:"_s, offer.builtFor}}) {
    addLabel({40, top, 50, kLineHeight}, caption, bold())->setAlignment(Qt::AlignRight);
    addLabel({95, top, panel().frame().width() - 95 - kMargin, kLineHeight}, value, plain());
    top += kLineHeight;
  }
}

void BetaUpgradeView::addSeparator(double top) {
  panel().add({0, top, panel().frame().width(), 2})->setBackgroundColor(kSeparatorGrey);
}

void BetaUpgradeView::upgradePressed() {
  if (!installOpened_) {
    BetaSessionController::sharedSessionController().upgrading = true;
    installOpened_ = platform::UrlGateway::shared().openUrl(QUrl(plistUrl_));
  }
}

}  // namespace velora::beta_testing
