#pragma once

#include "screens/account/account_form_controller.h"

namespace velora::ui {
class SegmentedControl;
class Switch;
}  // namespace velora::ui

namespace velora::screens {

class RegisterController : public AccountFormController {
public:
  RegisterController();

private:
  void buildForm() override;
  void submit() override;
  void didSignIn() override;
  void didFail(const account::ServiceError& error) override;

  account::Registration registration() const;
  void showFieldsInError(const std::vector<account::Registration::Field>& fields);

  ui::TextField* screenName_ = nullptr;
  ui::TextField* email_ = nullptr;
  ui::TextField* password_ = nullptr;
  ui::TextField* birthday_ = nullptr;
  ui::TextField* postalCode_ = nullptr;
  ui::SegmentedControl* gender_ = nullptr;
  ui::Switch* newsletter_ = nullptr;
};

}  // namespace velora::screens
