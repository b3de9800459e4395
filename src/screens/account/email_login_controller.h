/*
 * Declares the email and password form that plugs into the steps of AccountFormController.
 */
#pragma once

#include "screens/account/account_form_controller.h"

namespace velora::screens {

class EmailLoginController : public AccountFormController {
public:
  EmailLoginController();

private:
  void buildForm() override;
  void submit() override;
  void didSignIn() override;
  void didFail(const account::ServiceError& error) override;

  // Both fields are null until buildForm() has run.
  ui::TextField* email_ = nullptr;
  ui::TextField* password_ = nullptr;
};

}  // namespace velora::screens
