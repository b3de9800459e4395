/*
 * Signs in with an email address and a password, on the form that AccountFormController lays out.
 * submit() checks the input locally and sends a request only if both fields pass; didFail() turns
 * the service's reason into a message at the field to blame. Each step also reports a page name to
 * analytics.
 */
#include "screens/account/email_login_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/login_navigation_controller.h"
#include "services/analytics/page_tracking.h"
#include "ui/text/text_field.h"

namespace velora::screens {

using analytics::trackPageName;
using platform::localized;

EmailLoginController::EmailLoginController()
    : AccountFormController(localized(u"Welcome Back"_s), localized(u"Log in to your Velora account."_s)) {}

void EmailLoginController::buildForm() {
  trackPageName(u"login_velora"_s);
  email_ = addField(nextRow(), localized(u"Email"_s), ui::KeyboardType::Email);
  // With an address filled in here, editing starts in the password field when the screen appears.
  email_->setText(CCLoginNavigationController::of(*this).defaultEmail());
  password_ = addField(nextRow(), localized(u"Password"_s), ui::KeyboardType::Text);
  password_->setSecure(true);
  addSubmitButton(localized(u"Log In"_s));
}

void EmailLoginController::submit() {
  trackPageName(u"login>attempt"_s);
  // Only the address is trimmed; the password goes out exactly as typed.
  const QString email = email_->text().trimmed();
  if (!account::isValidEmail(email)) {
    trackPageName(u"login>failure>email"_s);
    showProblem(localized(u"Enter a valid email address."_s), {email_});
  } else if (password_->text().isEmpty()) {
    trackPageName(u"login>failure>pwd"_s);
    showProblem(localized(u"Enter your password."_s), {password_});
  } else {
    send(std::make_unique<account::APILoginRequest>(email, password_->text()));
  }
}

void EmailLoginController::didSignIn() {
  analytics::trackPageNameWithEvents(u"login>success"_s, u"event5"_s);
}

void EmailLoginController::didFail(const account::ServiceError& error) {
  if (error.reason == u"unknown_user") {
    trackPageName(u"login>failure>nonexistant"_s);
    showProblem(localized(u"There is no account with this email address."_s), {email_});
    return;
  }
  trackPageName(u"login>failure"_s);
  if (error.reason == u"wrong_password") {
    // Emptied before the problem is shown, so that a change reported by the field cannot take away
    // its new mark.
    password_->setText({});
    showProblem(localized(u"That password is not right."_s), {password_});
  } else {
    // No field is to blame, so none is marked, and typing leaves the message in place.
    showProblem(error.description);
  }
}

}  // namespace velora::screens
