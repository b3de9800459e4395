/*
 * Lays out a scrolling column of message, fields and button, and runs the sign-in request that the
 * button leads to. viewDidLoad() makes the scroll view and the message, then lets the subclass add
 * its rows through buildForm(); each row moves bottom_ down, which finally gives the content
 * height. Pressing the button calls the subclass's submit(), which either shows a problem or calls
 * send(). The outcome comes back through didSignIn() or didFail().
 */
#include "screens/account/account_form_controller.h"

#include "platform/text.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/common/widgets/vl_loader_activity_view.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/scroll/scroll_view.h"
#include "ui/text/keyboard.h"
#include "ui/text/text_field.h"

namespace velora::screens {

namespace theme = ui::theme;

namespace {

constexpr double kRowGap = 8;
constexpr double kMessageHeight = 40;
constexpr double kButtonHeight = 48;

}  // namespace

AccountFormController::AccountFormController(const QString& title, const QString& guidance)
    : Screen(title), guidance_(guidance) {}

void AccountFormController::viewDidLoad() {
  // Made first, since form() reaches into it and every row is added there.
  scroll_ = view().add<ui::ScrollView>(view().bounds());
  scroll_->setAutoresizing(ui::Flexible::Size);
  message_ = form().add<ui::Label>(nextRow(kMessageHeight), guidance_, theme::font(theme::kDetailFontSize),
                                   theme::kSecondaryText);
  message_->setNumberOfLines(2);
  message_->setAlignment(Qt::AlignHCenter);
  buildForm();
  // Only after buildForm() does bottom_ include all the rows.
  scroll_->setContentSize({theme::kScreenWidth, bottom_ + kRowGap});

  // The inset adds room below the content as tall as the keyboard, so that the lowest rows can be
  // scrolled clear of it.
  observations_.add(ui::kKeyboardDidShow, [this] { scroll_->setContentInset({0, 0, 0, ui::keyboardHeight()}); });
  observations_.add(ui::kKeyboardWillHide, [this] { scroll_->setContentInset({}); });
}

void AccountFormController::viewDidAppear(bool /*animated*/) {
  // Fields are tried in the order they were added, so one filled in beforehand is passed over.
  // With none empty, no editing begins.
  const auto empty = std::ranges::find_if(fields_, [](const ui::TextField* field) { return field->text().isEmpty(); });
  if (empty != fields_.end()) {
    (*empty)->beginEditing();
  }
}

void AccountFormController::viewWillDisappear(bool /*animated*/) {
  // The request is let go with the screen, and the form unlocked, so that it can be used if the
  // screen appears again.
  request_.reset();
  setBusy(false);
}

ui::View& AccountFormController::form() {
  return *scroll_->content();
}

// Rows stack with a gap above each: the message, 40 high, takes 8 to 48, so the next row starts at
// 56. Each call uses up space, so call it once for each row.
QRectF AccountFormController::nextRow(double height) {
  const QRectF row(theme::kMargin, bottom_ + kRowGap, theme::kScreenWidth - 2 * theme::kMargin, height);
  bottom_ = row.bottom();
  return row;
}

ui::TextField* AccountFormController::addField(const QRectF& frame, const QString& placeholder,
                                               ui::KeyboardType keyboard) {
  auto* field = form().add<ui::TextField>(frame, placeholder);
  field->setKeyboardType(keyboard);
  // The button is looked up when Return is pressed, because it is added after the fields and is
  // still null here.
  field->onReturn = [this] { submitButton_->activate(); };
  field->onChange = [this, field] { fieldChanged(*field); };
  if (!fields_.empty()) {
    // The field before this one is no longer last, so its Return now moves here instead of
    // submitting.
    fields_.back()->onReturn = [field] { field->beginEditing(); };
  }
  fields_.push_back(field);
  return field;
}

void AccountFormController::addSubmitButton(const QString& title) {
  const QRectF row = nextRow(kButtonHeight);
  submitButton_ = form().add<ui::Button>(row, title, ui::ButtonStyle::Primary, [this] { submit(); });
  submitButton_->setObjectName(u"submitButton"_s);
  loader_ = new VLLoaderActivityView;
  // Centred half a button's height from the right edge, inside the button's row.
  loader_->setCenter({row.right() - kButtonHeight / 2, row.center().y()});
  form().addSubview(loader_);
  loader_->hide();
  // Started while hidden: the loader turns only while it is seen, so setBusy() need only show or
  // hide it.
  loader_->startAnimating();
}

void AccountFormController::showProblem(const QString& message, const std::vector<ui::TextField*>& fields) {
  // First, because a field sets its own border when its editing begins or ends.
  if (!fields.empty()) {
    fields.front()->beginEditing();
  }
  updateProblem(message, fields);
  // The message is the top row and may be scrolled out of sight.
  scroll_->setContentOffset({0, 0}, true);
}

void AccountFormController::updateProblem(const QString& message, const std::vector<ui::TextField*>& fields) {
  message_->setText(message);
  message_->setTextColor(theme::kAccent);
  mark(fields);
}

void AccountFormController::clearProblem() {
  message_->setText(guidance_);
  message_->setTextColor(theme::kSecondaryText);
  mark({});
}

void AccountFormController::fieldChanged(ui::TextField& field) {
  // An unmarked field changes nothing, so a message shown without marks stays while the user
  // types.
  if (std::erase(marked_, &field) == 0) {
    return;
  }
  if (marked_.empty()) {
    clearProblem();
  } else {
    // A copy, because mark() assigns to marked_ itself.
    mark(std::vector(marked_));
  }
}

void AccountFormController::mark(const std::vector<ui::TextField*>& fields) {
  marked_ = fields;
  for (ui::TextField* field : fields_) {
    const bool marked = std::ranges::count(fields, field) > 0;
    // One being edited keeps the border of its own, unless it is marked.
    if (marked || !field->isEditing()) {
      field->setBorder(theme::kAccent, marked ? 1.5 : 0);
    }
  }
}

void AccountFormController::send(std::unique_ptr<account::APISignInRequest> request) {
  clearProblem();
  scroll_->setContentOffset({0, 0}, true);
  ui::dismissKeyboard();
  setBusy(true);

  request_ = std::move(request);
  request_->onSuccess = lifetime().guard([this](const platform::Value& user) {
    // Called before the flow is finished, while this screen is still part of it.
    didSignIn();
    CCLoginNavigationController::of(*this).finishWithUser(user);
  });
  request_->onFailure = [this](const account::ServiceError& error) {
    // Unlocked first, because didFail() may begin editing in one of the form's fields.
    setBusy(false);
    didFail(error);
  };
  request_->start();
}

void AccountFormController::setBusy(bool isBusy) {
  form().setEnabled(!isBusy);
  loader_->setVisible(isBusy);
}

}  // namespace velora::screens
