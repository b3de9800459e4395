/*
 * Runs the form on which a run gets its three tags and a note. Until they are stored, the edits
 * live in the choice views and the note field, and isDirty_ records that there are some. Leaving
 * the screen is what normally commits them: viewWillDisappear() calls save() and then sync() if
 * anything changed. While the screen is showing, it also follows the keyboard, so that the note
 * stays visible above it.
 */
#include "screens/history/tagging/tag_controller.h"

#include "model/format/html_entities.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/not_connected_alert.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/history/tagging/tag_choices_view.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "services/sync/run_synchronizer.h"
#include "ui/controls/label.h"
#include "ui/shell/navigation_stack.h"
#include "ui/text/keyboard.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using sync::RunSynchronizer;

constexpr double kFormHeight = 450;
constexpr double kFormWidth = theme::kScreenWidth - 2 * theme::kMargin;
constexpr double kTitleHeight = 32;
constexpr double kChoicesHeight = 54;
// 32 + 54 = 86 for a title with its choices, so the rows start at 0, 86 and 172 and the note
// section at 258.
constexpr double kRowPitch = kTitleHeight + kChoicesHeight;
constexpr double kNotesTop = kTagRows.size() * kRowPitch;

// The title and the chosen tag's name are both made here with the same frame; the name is aligned
// right to keep the two apart on one line.
ui::Label* addTitle(ui::View& form, double top, const QString& text, const QString& name) {
  auto* label = form.add<ui::Label>({theme::kMargin, top + 6, kFormWidth, kTitleHeight - 6}, text,
                                    theme::boldFont(theme::kDetailFontSize), theme::kSecondaryText);
  label->setObjectName(name);
  return label;
}

}  // namespace

TagController::TagController(std::shared_ptr<model::Workout> workout)
    : Screen(localized(u"Tag Your Run"_s)), workout_(std::move(workout)) {}

void TagController::viewDidLoad() {
  navigationBar().setHidesBackButton(true);
  // Save only leaves the screen. The edits are stored on the way out, in viewWillDisappear().
  navigationBar().setRightItem(
      ui::BarItem{localized(u"Save"_s), [this] { leave(); }, ui::BarItem::Role::Done, {}}.answeringEscape());

  scrollView_ = view().add<ui::ScrollView>(view().bounds());
  scrollView_->setObjectName(u"scrollView"_s);
  scrollView_->setAutoresizing(ui::Flexible::Size);
  scrollView_->setContentSize({theme::kScreenWidth, kFormHeight});

  // Added before the other controls so that it lies behind them and gets only the touches that
  // they don't take.
  auto* ground = scrollView_->content()->add<ui::Control>({0, 0, theme::kScreenWidth, kFormHeight});
  ground->setAccessibleName(localized(u"Hide keyboard"_s));
  ground->setFocusPolicy(Qt::NoFocus);
  // Only a touch beside the note needs it, and Escape does as much: a screen reader would find a button as large as
  // the form first, though no keyboard shows.
  ground->setHiddenFromReader(true);
  ground->onTap = [this] { notesField_->endEditing(); };

  addTagRow(TagRow::Emotion, u"emotion"_s, {u"emotionGreat"_s, u"emotionSoSo"_s, u"emotionSad"_s, u"emotionSick"_s});
  addTagRow(TagRow::Weather, u"weather"_s,
            {u"weatherSunny"_s, u"weatherCloudy"_s, u"weatherRainy"_s, u"weatherSnowy"_s});
  addTagRow(TagRow::Terrain, u"terrain"_s,
            {u"terrainRoad"_s, u"terrainTrail"_s, u"terrainTreadmill"_s, u"terrainTrack"_s});
  addNotesField();
  // Must come after addNotesField(), because updateTagRow() uses notesField_.
  for (const TagRow row : kTagRows) {
    updateTagRow(row, tagCode(*workout_, row));
  }
}

void TagController::addTagRow(TagRow row, const QString& name, const QStringList& buttonNames) {
  ui::View& form = *scrollView_->content();
  const double top = static_cast<int>(row) * kRowPitch;
  addTitle(form, top, tagRowTitle(row), name + u"TitleLabel"_s);

  ui::Label* nameLabel = addTitle(form, top, {}, name + u"Label"_s);
  nameLabel->setAlignment(Qt::AlignRight);
  nameLabel->setTextColor(theme::kText);
  // The chosen button says it, selected.
  nameLabel->setHiddenFromReader(true);

  auto* choices =
      form.add<TagChoicesView>({theme::kMargin, top + kTitleHeight, kFormWidth, kChoicesHeight}, row, buttonNames);
  choices->onChoice = [this, row](int code) { tagPressed(row, code); };
  rows_.at(static_cast<size_t>(row)) = {choices, nameLabel};
}

void TagController::addNotesField() {
  ui::View& form = *scrollView_->content();
  addTitle(form, kNotesTop, localized(u"ADD A NOTE"_s), u"notesTitleLabel"_s);

  const double top = kNotesTop + kTitleHeight;
  // Fills the form from 258 + 32 = 290 down to a margin above its bottom edge at 450.
  notesField_ = form.add<PlaceholderTextView>({theme::kMargin, top, kFormWidth, kFormHeight - top - theme::kMargin});
  notesField_->setObjectName(u"notesField"_s);
  notesField_->setAccessibleName(localized(u"Note"_s));
  notesField_->setFont(theme::font(theme::kDetailFontSize));
  notesField_->setBackgroundColor(theme::kSurface);
  notesField_->setBorder(theme::kSeparator, 1);
  notesField_->setCornerRadius(theme::kCornerRadius);
  // The stored note may contain HTML entities, which the runner should see as plain characters.
  notesField_->setText(model::stringByUnescapingFromHTML(workout_->notes()));
  // Set after the text is filled in, so that loading the note doesn't count as an edit and make
  // the screen dirty.
  notesField_->onChange = [this] { noteDidChange(); };
}

// Brings one row's buttons and name label to a code, without marking the form dirty. It also
// closes the keyboard, since a tap on a tag means that the runner has left the note.
void TagController::updateTagRow(TagRow row, int code) {
  notesField_->endEditing();
  const Row& views = rows_.at(static_cast<size_t>(row));
  const TagChoice* choice = tagChoice(row, code);
  views.choices->setCode(code);
  views.nameLabel->setText(choice ? localized(choice->label) : QString());
}

void TagController::tagPressed(TagRow row, int code) {
  isDirty_ = true;
  // The choices view already has this code; the call is needed for the name label and the
  // keyboard.
  updateTagRow(row, code);
  if (row != TagRow::Terrain) {
    // The usage reports have always counted these taps under this name.
    analytics::trackPageName(u"summary>facebook>signin"_s);
  }
}

void TagController::weatherTouched() {
  isDirty_ = true;
  updateTagRow(TagRow::Weather, 0);
}

// Text beyond kMaxNoteLength is cut off as it is typed or pasted. Should setText() report a change
// in turn, the shortened text fails the test and the calls end there.
void TagController::noteDidChange() {
  isDirty_ = true;
  if (notesField_->text().size() > kMaxNoteLength) {
    notesField_->setText(platform::leftWholeCharacters(notesField_->text(), kMaxNoteLength));
  }
}

// Copies the form into the workout before saving it, and builds the tag XML last, from the new
// values. The three rows are stored whether or not they changed, so a tag other than none is
// reported to analytics on each call.
void TagController::save() {
  for (const TagRow row : kTagRows) {
    storeTagCode(*workout_, row, rows_.at(static_cast<size_t>(row)).choices->code());
  }
  storeNote(*workout_, notesField_->text());
  model::Workout::save();
  workout_->generateXMLForTags();
}

// A run that was uploaded before sends only its tags; one that wasn't is synced as a whole.
// Without a login the changes just stay on the device.
void TagController::sync() {
  if (!sync::VLSession::session().loggedIn()) {
    return;
  }
  if (workout_->synced()) {
    RunSynchronizer::sharedSynchronizer().uploadTagsForWorkout(workout_);
  } else {
    RunSynchronizer::sharedSynchronizer().syncWorkout(workout_);
  }
}

void TagController::leave() {
  // Pops only while this screen is on top, so a second tap on Save during the transition can't
  // remove the screen beneath.
  if (ui::NavigationStack* stack = navigationStack(); stack && &stack->topScreen() == this) {
    stack->pop();
  }
}

void TagController::done() {
  if (notesField_->isEditing()) {
    notesField_->endEditing();
  } else {
    leave();
  }
  save();

  RunSynchronizer& synchronizer = RunSynchronizer::sharedSynchronizer();
  // One of these outcomes at most: an alert when offline, an upload when logged in, or else a
  // login prompt. The prompt clears its own setting, so it isn't repeated until something sets it
  // again.
  if (!remote::hasConnectivity()) {
    showOfflineUploadAlert();
  } else if (synchronizer.canSync() && sync::VLSession::session().loggedIn()) {
    synchronizer.syncWorkout(workout_);
  } else if (synchronizer.canSync() && model::shouldPromptForLogin()) {
    synchronizer.loginToVovizazUrorero();
    model::setShouldPromptForLogin(false);
  }
}

void TagController::viewWillAppear(bool /*animated*/) {
  // Observed only while the screen is showing; viewWillDisappear() removes both, so they don't add
  // up over repeated visits.
  keyboardObservations_.add(ui::kKeyboardDidShow, [this] { keyboardDidShow(); });
  keyboardObservations_.add(ui::kKeyboardWillHide, [this] { keyboardWillHide(); });
}

void TagController::viewWillDisappear(bool /*animated*/) {
  // Editing ends while the keyboard observers are still there, so a hide notice sent at once can
  // still restore the scroll view.
  notesField_->endEditing();
  keyboardObservations_.removeAll();
  // The flag is cleared as it is tested, so going away again without a new edit neither saves nor
  // uploads.
  if (std::exchange(isDirty_, false)) {
    save();
    sync();
  }
}

void TagController::keyboardDidShow() {
  // Taken before the frame and the scrolling change it, for keyboardWillHide() to go back to.
  savedOffset_ = scrollView_->contentOffset();
  scrollView_->setFrame(view().bounds().adjusted(0, 0, 0, -ui::keyboardHeight()));
  // Brings the whole note section into view, title included: from 258 down, 450 - 258 = 192 high.
  scrollView_->scrollToVisible({0, kNotesTop, theme::kScreenWidth, kFormHeight - kNotesTop}, true);
}

void TagController::keyboardWillHide() {
  // The full frame comes back first, so that the old offset is applied to the size it was taken
  // at.
  scrollView_->setFrame(view().bounds());
  scrollView_->setContentOffset(savedOffset_, true);
}

}  // namespace velora::screens
