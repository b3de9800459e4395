#include "screens/account/login_choices_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/email_login_controller.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/account/register_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/shell/navigation_bar.h"

namespace velora::screens {

namespace theme = ui::theme;
using platform::localized;

namespace {

constexpr double kSideMargin = 20;
constexpr double kContentWidth = theme::kScreenWidth - 2 * kSideMargin;
constexpr double kButtonHeight = 48;
constexpr double kGap = 12;

struct Choice {
  QString title;
  ui::ButtonStyle style;
  std::function<void()> action;
};

ui::View* makeHeader() {
  auto* header = new ui::View;
  header->setSize({theme::kScreenWidth, 260});
  header->add<ui::ImageView>({116, 44, 88, 88}, ui::Image::named(u"app_icon"_s));
  header->add<ui::Label>({kSideMargin, 150, kContentWidth, 32}, localized(u"Keep every run"_s), theme::boldFont(24))
      ->setAlignment(Qt::AlignHCenter);
  auto* pitch = header->add<ui::Label>(
      {kSideMargin, 186, kContentWidth, 62},
      localized(u"With a Velora account your runs and routes are safe, and you can play Tag with your friends."_s),
      theme::font(15), theme::kSecondaryText);
  pitch->setNumberOfLines(0);
  pitch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return header;
}

}  // namespace

LoginChoicesController::LoginChoicesController(ui::View* customHeader)
    : Screen(localized(u"Sign into Velora"_s)), customHeader_(customHeader) {
  setBackTitle(localized(u"Back"_s));
}

void LoginChoicesController::viewDidLoad() {
  analytics::trackPageName(u"login"_s);
  navigationBar().setLeftItem(ui::BarItem::cancel([this] { CCLoginNavigationController::of(*this).cancel(); }));

  ui::View* header = customHeader_ ? customHeader_.release() : makeHeader();
  header->setOrigin({0, 0});
  view().addSubview(header);

  const std::vector<Choice> choices{
      {localized(u"Create an Account"_s), ui::ButtonStyle::Primary,
       [this] { navigationStack()->push(std::make_shared<RegisterController>()); }},
      {localized(u"Log In with Email"_s), ui::ButtonStyle::Normal,
       [this] { navigationStack()->push(std::make_shared<EmailLoginController>()); }},
  };
  double top = view().bounds().height() - kGap - static_cast<double>(choices.size()) * (kButtonHeight + kGap);
  for (const Choice& choice : choices) {
    view().add<ui::Button>({kSideMargin, top, kContentWidth, kButtonHeight}, choice.title, choice.style, choice.action);
    top += kButtonHeight + kGap;
  }
}

}  // namespace velora::screens
