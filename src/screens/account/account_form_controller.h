#pragma once

#include <memory>
#include <vector>

#include "platform/notification_center.h"
#include "services/account/sign_in_request.h"
#include "ui/shell/screen.h"
#include "ui/text/text_input.h"

namespace velora::ui {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace velora::ui

namespace velora::screens {

class VLLoaderActivityView;

/// A screen of the login flow with a line of guidance, fields under it, and one button that signs in.
class AccountFormController : public ui::Screen {
public:
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  AccountFormController(const QString& title, const QString& guidance);

  /// Adds the rows, from the top down, and last the button.
  virtual void buildForm() = 0;
  virtual void submit() = 0;
  virtual void didSignIn() = 0;
  virtual void didFail(const account::ServiceError& error) = 0;

  ui::View& form();
  /// Reserves the next row, and answers its frame.
  QRectF nextRow(double height = ui::theme::kTouchSize);
  /// Return goes on to the next field, and from the last one submits.
  ui::TextField* addField(const QRectF& frame, const QString& placeholder, ui::KeyboardType keyboard);
  void addSubmitButton(const QString& title);

  /// Shows the message in place of the guidance, marks these fields alone, and goes to the first of them.
  void showProblem(const QString& message, const std::vector<ui::TextField*>& fields = {});
  /// The same while the runner types, which leaves the focus where it is.
  void updateProblem(const QString& message, const std::vector<ui::TextField*>& fields);
  /// Brings the guidance back, and takes every mark away.
  void clearProblem();
  /// The runner has changed the text of a field. By default its mark goes, and the message with the last mark.
  virtual void fieldChanged(ui::TextField& field);
  /// Locks the form until the request has ended. A success ends the flow.
  void send(std::unique_ptr<account::APISignInRequest> request);

private:
  void viewDidLoad() final;
  void setBusy(bool isBusy);
  void mark(const std::vector<ui::TextField*>& fields);

  QString guidance_;
  ui::ScrollView* scroll_ = nullptr;
  ui::Label* message_ = nullptr;
  std::vector<ui::TextField*> fields_;
  std::vector<ui::TextField*> marked_;
  ui::Button* submitButton_ = nullptr;
  VLLoaderActivityView* loader_ = nullptr;
  double bottom_ = 0;
  std::unique_ptr<account::APISignInRequest> request_;
  platform::Observations observations_;
};

}  // namespace velora::screens
