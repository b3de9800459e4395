/*
 * Builds the form for a new account, checks what was entered, and sends it when nothing is found
 * wrong. submit() reads the controls through registration() and either sends a request or shows
 * the complaints, keeping the wrong fields in inError_. While that list has entries,
 * fieldChanged() checks again at every edit and drops the fields that have been put right.
 */
#include "screens/account/register_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/login_navigation_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/label.h"
#include "ui/controls/segmented_control.h"
#include "ui/controls/switch.h"
#include "ui/text/text_field.h"

namespace velora::screens {

using account::Registration;
using analytics::trackPageName;
using platform::localized;
using ui::KeyboardType;

namespace {

constexpr double kControlHeight = 36;
constexpr double kPostalCodeWidth = 108;
constexpr double kSwitchWidth = 60;

}  // namespace

RegisterController::RegisterController()
    : AccountFormController(localized(u"New Account"_s),
                            localized(u"A screen name, an email address and a password are all you need."_s)) {}

void RegisterController::buildForm() {
  trackPageName(u"register"_s);
  screenName_ = addField(nextRow(), localized(u"Screen Name"_s), KeyboardType::Text);
  email_ = addField(nextRow(), localized(u"Email"_s), KeyboardType::Email);
  // Needs the screen to be in the login flow's stack already, since of() looks the flow up from
  // there.
  email_->setText(CCLoginNavigationController::of(*this).defaultEmail());
  password_ = addField(nextRow(), localized(u"Password"_s), KeyboardType::Text);
  password_->setSecure(true);

  const QRectF pair = nextRow();
  // The two fields share one row with a gap of 8: in a row 300 wide the birthday spans 0 to 184
  // and the postal code 192 to 300.
  birthday_ =
      addField(pair.adjusted(0, 0, -kPostalCodeWidth - 8, 0), localized(u"Born YYYY-MM-DD"_s), KeyboardType::Ascii);
  postalCode_ =
      addField(pair.adjusted(pair.width() - kPostalCodeWidth, 0, 0, 0), localized(u"ZIP Code"_s), KeyboardType::Ascii);

  gender_ = form().add<ui::SegmentedControl>(
      nextRow(kControlHeight), QStringList{localized(u"Unspecified"_s), localized(u"Female"_s), localized(u"Male"_s)});

  const QRectF row = nextRow(kControlHeight);
  const QString news = localized(u"Send me news from Velora"_s);
  // The switch bears the same name, and a reader would say it twice.
  form().add<ui::Label>(row.adjusted(4, 0, -kSwitchWidth, 0), news, ui::theme::font(15))->setHiddenFromReader(true);
  newsletter_ = form().add<ui::Switch>(row.adjusted(row.width() - kSwitchWidth, 0, 0, 0));
  newsletter_->setAccessibleName(news);

  addSubmitButton(localized(u"Create Account"_s));
}

Registration RegisterController::registration() const {
  // The order must match the segments made in buildForm(): index 1 is female and 2 is male. Index
  // 0 gives a null string, and so does an index outside the list, as value() does not assert.
  const QStringList genders{{}, u"female"_s, u"male"_s};
  // The password is left untrimmed, so spaces at its ends count.
  return {.screenName = screenName_->text().trimmed(),
          .email = email_->text().trimmed(),
          .password = password_->text(),
          .gender = genders.value(gender_->selectedIndex()),
          .birthday = birthday_->text().trimmed(),
          .postalCode = postalCode_->text().trimmed(),
          .wantsNewsletter = newsletter_->isOn()};
}

void RegisterController::submit() {
  trackPageName(u"register>attempt"_s);
  const Registration entered = registration();
  if (const auto fields = entered.fieldsInError(platform::Date::now()); !fields.empty()) {
    showFieldsInError(fields);
  } else {
    inError_.clear();
    send(std::make_unique<account::APIRegisterRequest>(entered));
  }
}

// Made anew at each call from the field pointers, so buildForm() must have run. Lookups use at(),
// which throws for a field with no entry here, so a new Registration::Field needs a line of its
// own. Gender has no text field and carries null, which fieldsOf() passes over.
std::map<Registration::Field, RegisterController::Complaint> RegisterController::complaints() const {
  using enum Registration::Field;
  return {
      {ScreenName,
       {u"sn"_s, screenName_,
        localized(u"A screen name has 2 to 30 letters, digits, dots, dashes or underscores, and no spaces."_s)}},
      {Email, {u"email"_s, email_, localized(u"Enter a valid email address."_s)}},
      {Password,
       {u"pwd"_s, password_,
        platform::stringWithFormat(localized(u"Choose a password of at least %d characters."_s),
                                   Registration::kMinPasswordLength)}},
      {Gender, {u"gender"_s, nullptr, localized(u"Choose a gender."_s)}},
      {Birthday, {u"bday"_s, birthday_, localized(u"Write your birthday like 1990-04-23."_s)}},
      {PostalCode, {u"zip"_s, postalCode_, localized(u"Enter a valid ZIP or postal code."_s)}},
  };
}

std::vector<ui::TextField*> RegisterController::fieldsOf(const std::vector<Registration::Field>& fields) const {
  const auto all = complaints();
  std::vector<ui::TextField*> found;
  for (const Registration::Field field : fields) {
    if (ui::TextField* text = all.at(field).field) {
      found.push_back(text);
    }
  }
  return found;
}

// The list must not be empty, as front() picks the message. Its order decides which complaint is
// told, while tracking covers them all.
void RegisterController::showFieldsInError(const std::vector<Registration::Field>& fields) {
  inError_ = fields;
  for (const Registration::Field field : fields) {
    trackPageName(u"register>failure>"_s + complaints().at(field).page);
  }
  showProblem(complaints().at(fields.front()).message, fieldsOf(fields));
}

void RegisterController::fieldChanged(ui::TextField& field) {
  if (inError_.empty()) {
    AccountFormController::fieldChanged(field);
    return;
  }
  const std::vector<Registration::Field> wrong = registration().fieldsInError(platform::Date::now());
  // The list can shrink here but not grow: with Email and Password listed, and Password and
  // ScreenName wrong now, Password alone stays. ScreenName waits for the next submit().
  std::erase_if(inError_, [&](Registration::Field field) { return std::ranges::count(wrong, field) == 0; });
  if (inError_.empty()) {
    clearProblem();
  } else {
    updateProblem(complaints().at(inError_.front()).message, fieldsOf(inError_));
  }
}

void RegisterController::didSignIn() {
  trackPageName(newsletter_->isOn() ? u"register>settings_updates_on"_s : u"register>settings_updates_off"_s);
  analytics::trackPageNameWithEvents(u"register>success"_s, u"event1"_s);
}

void RegisterController::didFail(const account::ServiceError& error) {
  trackPageName(u"register>failure"_s);
  // These complaints come from the service, and the local check cannot tell when they are put
  // right, so the next edit is left to the base class.
  inError_.clear();
  if (error.reason == u"email_taken") {
    showProblem(localized(u"This email address already has an account. Go back to log in."_s), {email_});
  } else if (error.reason == u"screen_name_taken") {
    showProblem(localized(u"This screen name is taken."_s), {screenName_});
  } else {
    showProblem(error.description);
  }
}

}  // namespace velora::screens
