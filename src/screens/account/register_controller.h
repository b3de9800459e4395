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
  void fieldChanged(ui::TextField& field) override;

  account::Registration registration() const;
  /// What the analytics call a field, where it is, and what to tell of it.
  struct Complaint {
    QString page;
    ui::TextField* field;
    QString message;
  };
  std::map<account::Registration::Field, Complaint> complaints() const;
  std::vector<ui::TextField*> fieldsOf(const std::vector<account::Registration::Field>& fields) const;
  /// Tells of the first, marks them all, and goes to the first field among them.
  void showFieldsInError(const std::vector<account::Registration::Field>& fields);

  ui::TextField* screenName_ = nullptr;
  ui::TextField* email_ = nullptr;
  ui::TextField* password_ = nullptr;
  ui::TextField* birthday_ = nullptr;
  ui::TextField* postalCode_ = nullptr;
  ui::SegmentedControl* gender_ = nullptr;
  ui::Switch* newsletter_ = nullptr;
  /// What the last check found wrong; a wrong field that has been put right leaves it.
  std::vector<account::Registration::Field> inError_;
};

}  // namespace velora::screens
