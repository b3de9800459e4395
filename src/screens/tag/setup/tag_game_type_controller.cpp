/*
 * Offers the types of a new game and leads on to the invite step. The base class runs the table
 * and asks this class for the settings key, the texts and the icons; each row holds a type and a
 * way to make the next screen. The chosen type travels through the settings, while a finished run
 * is handed directly to the invite screen.
 */
#include "screens/tag/setup/tag_game_type_controller.h"

#include "model/format/setting_names.h"
#include "model/records/challenge.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/entry/tag_how_to_controller.h"
#include "screens/tag/setup/new_game.h"
#include "screens/tag/setup/setup_views.h"
#include "screens/tag/setup/tag_invite_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"

namespace velora::screens {
namespace {

using model::VLTagMode;
using platform::localized;

constexpr double kSectionHeaderHeight = 30;
// The section's title stands to the left, in from the edge, over the rows' icons.
constexpr double kHeaderShift = 25;
constexpr QPointF kHeaderTitleShift{-10, 5};
// The explanation takes y 8 to 48 and the button 52 to 90, which leaves 2 points at the bottom.
constexpr QSizeF kInstructionsSize{320, 92};
constexpr QRectF kExplanationFrame{16, 8, 288, 40};
constexpr QRectF kHowToFrame{90, 52, 140, 38};

// A row carries its type as an integer, and this turns it back.
VLTagMode typeOf(const platform::Value& value) {
  return static_cast<VLTagMode>(value.toInt());
}

}  // namespace

TagGameTypeController::TagGameTypeController(std::shared_ptr<model::Workout> possibleWorkout)
    : DefaultTableController(localized(u"New Game"_s)), possibleWorkout_(std::move(possibleWorkout)) {}

// `NewGame::fromSettings` reads the type from the same key, so the two have to change together.
QString TagGameTypeController::userDefaultsKey() const {
  return model::kUDTagGameMode;
}

QString TagGameTypeController::stringForValue(const platform::Value& value) const {
  return model::stringForVLTagGameType(typeOf(value));
}

QString TagGameTypeController::subtitleStringForValue(const platform::Value& value) const {
  return model::descriptionForVLTagGameType(typeOf(value));
}

ui::Image TagGameTypeController::imageForRow(const DDRow& row) {
  if (row.value == VLTagMode::Distance) {
    return ui::Image::named(u"invite_send_distance.png"_s);
  }
  // Whatever is neither Distance nor Time gets the Last to Run icon.
  return ui::Image::named(row.value == VLTagMode::Time ? u"invite_timer.png"_s : u"invite_the_last.png"_s);
}

std::optional<double> TagGameTypeController::heightForHeader(ui::TableView& /*table*/, int /*section*/) {
  return kSectionHeaderHeight;
}

std::unique_ptr<ui::View> TagGameTypeController::viewForHeader(ui::TableView& table, int section) {
  std::unique_ptr<ui::View> header = DefaultTableController::viewForHeader(table, section);
  // The base class may give no header, and then there is nothing to adjust.
  if (!header) {
    return header;
  }
  for (ui::View* child : header->subviews()) {
    if (auto* title = dynamic_cast<ui::Label*>(child)) {
      const QRectF frame = title->frame();
      // The title moves right by 25 - 10 = 15 and loses 25 of its width, so its right edge moves
      // 10 to the left. One at x 10 with a width of 300 ends up at x 25 with 275, ending at 300
      // instead of 310.
      title->setFrame(frame.x() + kHeaderShift + kHeaderTitleShift.x(), frame.y() + kHeaderTitleShift.y(),
                      frame.width() - kHeaderShift, frame.height());
      title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return header;
}

void TagGameTypeController::viewDidLoad() {
  DefaultTableController::viewDidLoad();
  // The rows hold a function rather than a screen, so no invite screen exists until one is asked
  // for. It captures `this` and must not be called after this controller is gone.
  const ScreenClass invite = [this] { return std::make_shared<TagInviteController>(possibleWorkout_); };
  DDRows rows{DDRow::withValue(VLTagMode::Distance, invite), DDRow::withValue(VLTagMode::Time, invite)};
  // Last to Run starts in the future, so a finished run cannot count for it.
  if (!possibleWorkout_) {
    rows.push_back(DDRow::withValue(VLTagMode::LastToRun, invite));
  }
  setSections({{localized(u"Game Type"_s), std::move(rows)}});
  // The check is made once, as the view loads; with any game stored, the table gets no
  // instructions.
  if (model::Challenge::getAllChallenges().empty()) {
    tableView().setHeaderView(makeInstructionsView());
  }
  analytics::trackPageName(u"tag_setup>type"_s);
}

// The view has no parent yet, so the caller has to hand it to the table.
ui::View* TagGameTypeController::makeInstructionsView() {
  auto* instructions = new ui::View;
  instructions->setObjectName(u"instuctionsView"_s);
  instructions->setSize(kInstructionsSize);
  addRemark(*instructions, kExplanationFrame,
            localized(u"Pick a game, invite your friends and run. Whoever comes last is IT."_s));
  instructions
      ->add<ui::Button>(kHowToFrame, localized(u"How to Play"_s), ui::ButtonStyle::Normal,
                        [this] { showInstructions(); })
      ->setObjectName(u"showInstructionsButton"_s);
  return instructions;
}

void TagGameTypeController::showInstructions() {
  analytics::trackPageName(u"tag_setup>type>how_to_play"_s);
  present(std::make_shared<TagHowToController>());
}

void TagGameTypeController::didSelect(const DDRow& row) {
  // Distance, for example, gives "tag_setup>type_distance". It is sent before the base class acts
  // on the choice, so that it precedes the page name of the next screen.
  analytics::trackPageName(u"tag_setup>"_s + trackedNameOfGameType(typeOf(row.value)));
  DefaultTableController::didSelect(row);
}

}  // namespace velora::screens
