/*
 * Shows a run's note and three tag buttons in a table row, and writes what the runner changes into
 * the workout. A tap on a tag button goes through setExpanded(), which unfolds that row's choices
 * and asks the delegate for the new height; a tap on a choice goes through choiceTapped(), which
 * updates the button, stores the code and folds the row again. openRow_ holds the one row that is
 * open, so two can't be unfolded together. Nothing here saves the workout.
 */
#include "screens/history/tagging/run_summary_table_view_cell.h"

#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/history/tagging/tag_choices_view.h"
#include "ui/controls/image_view.h"
#include "ui/theme.h"

namespace velora::screens {
namespace {

constexpr double kInset = 8;
constexpr double kInnerWidth = ui::theme::kScreenWidth - 2 * (ui::TableCell::kGroupMargin + kInset);
constexpr double kButtonsTop = 49;
constexpr double kBackgroundCap = 20;

}  // namespace

// The container for the choices starts at the folded height, 101, and is 160 - 101 - 8 = 51 high.
// It therefore lies below the folded cell and ends 8 above the bottom of the unfolded one.
RunSummaryTableViewCell::RunSummaryTableViewCell(const QString& reuseIdentifier)
    : TableCell(ui::CellStyle::Default, reuseIdentifier),
      textView_(contentView()->add<PlaceholderTextView>({kInset / 2, 2, kInnerWidth + kInset, kButtonsTop - 4},
                                                        platform::localized(u"Add a message (optional)"_s))),
      containerView_(contentView()->add({kInset, kHeight, kInnerWidth, kExpandedHeight - kHeight - kInset})) {
  auto* background =
      new ui::ImageView(ui::Image::named(u"summary_tag_cell"_s).stretchable(kBackgroundCap, kBackgroundCap));
  background->setObjectName(u"backgroundImageView"_s);
  setBackgroundView(background);
  setHighlightsWhenSelected(false);
  contentView()->setCornerRadius(7);
  containerView_->setObjectName(u"containerView"_s);

  textView_->setObjectName(u"textView"_s);
  textView_->setFont(ui::theme::font(ui::theme::kDetailFontSize));
  textView_->onBeginEditing = [this] {
    if (delegate_) {
      delegate_->tableViewCellDidBeginEditing(*this);
    }
  };
  textView_->onEndEditing = [this] { textViewDidEndEditing(); };

  // The names are matched to choices by position: the first belongs to code 1, the last to code 4.
  addTagRow(TagRow::Emotion, u"emotion"_s, {u"greatButton"_s, u"sosoButton"_s, u"sadButton"_s, u"sickButton"_s});
  addTagRow(TagRow::Weather, u"weather"_s, {u"sunButton"_s, u"cloudButton"_s, u"rainButton"_s, u"snowButton"_s});
  addTagRow(TagRow::Terrain, u"terrain"_s, {u"roadButton"_s, u"trailButton"_s, u"treadmillButton"_s, u"trackButton"_s});
}

void RunSummaryTableViewCell::addTagRow(TagRow row, const QString& name, const QStringList& buttonNames) {
  auto* choices = containerView_->add<TagChoicesView>(containerView_->bounds(), row, buttonNames);
  choices->setObjectName(name + u"ButtonsView"_s);
  choices->onChoice = [this, row](int code) { choiceTapped(row, code); };
  choices->hide();

  // Three buttons have only two gaps, so one gap is added before dividing. With an inner width of
  // 280 the pitch is 96 and a button is 88 wide; they start at 8, 104 and 200, and the last ends
  // at 288, the right inset.
  constexpr double kPitch = (kInnerWidth + kInset) / kTagRows.size();
  // A tap on the button of the open row closes it; a tap on another switches straight to that one.
  auto* button = contentView()->add<ui::Button>(
      {kInset + static_cast<int>(row) * kPitch, kButtonsTop, kPitch - kInset, ui::theme::kTouchSize},
      choices->summaryImage(), tagRowTitle(row),
      [this, row] { setExpanded(openRow_ == row ? std::nullopt : std::optional(row)); });
  button->setObjectName(name + u"Button"_s);
  applyTagButtonLook(*button);
  rows_.at(static_cast<size_t>(row)) = {button, choices};
}

// Null is allowed and clears the tags and, unless it is being edited, the note.
void RunSummaryTableViewCell::setWorkout(std::shared_ptr<model::Workout> workout) {
  workout_ = std::move(workout);
  for (const TagRow row : kTagRows) {
    setRunTag(row, workout_ ? tagCode(*workout_, row) : 0);
  }
  // A reload of the table must not take away what is being typed.
  if (!textView_->isEditing()) {
    textView_->setText(workout_ ? workout_->notes() : QString());
  }
}

// Changes the views only; storing the code is choiceTapped()'s part. The button takes its image
// from the choices, so they must have the code first.
void RunSummaryTableViewCell::setRunTag(TagRow row, int code) {
  const Row& views = rows_.at(static_cast<size_t>(row));
  views.choices->setCode(code);
  views.button->setImage(views.choices->summaryImage());
}

void RunSummaryTableViewCell::setExpanded(std::optional<TagRow> row) {
  openRow_ = row;
  for (const TagRow each : kTagRows) {
    const Row& views = rows_.at(static_cast<size_t>(each));
    // With row empty this comparison is false for each of the three, which closes them.
    views.button->setSelected(each == row);
    views.choices->setVisible(each == row);
  }
  if (delegate_) {
    delegate_->tableViewCellWillChangeHeightTo(*this, expanded() ? kExpandedHeight : kHeight);
  }
}

void RunSummaryTableViewCell::choiceTapped(TagRow row, int code) {
  // The code already reflects the toggle, so 0 arrives here when the chosen tag was tapped again,
  // and it clears the stored tag.
  setRunTag(row, code);
  if (workout_) {
    storeTagCode(*workout_, row, code);
  }
  setExpanded(std::nullopt);
}

void RunSummaryTableViewCell::textViewDidEndEditing() {
  // Read first: the delegate may have the cell filled anew.
  const QString note = textView_->text();
  if (delegate_) {
    delegate_->tableViewCellDidEndEditing(*this);
  }
  // A run without a note differs from one with an empty note here, so an edit that ends with
  // nothing typed stores an empty string.
  if (workout_ && workout_->notes.optional() != note) {
    storeNote(*workout_, note);
    // Puts the typed text back in case the delegate refilled the cell with the old note.
    textView_->setText(note);
  }
}

}  // namespace velora::screens
