#pragma once

#include "screens/common/table/array_table_controller.h"
#include "screens/tag/setup/email_field_controller.h"
#include "screens/tag/setup/invitees.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

/// The second step of a new Tag game: it gathers the runners to invite, from three choosers.
class TagInviteController : public ArrayTableController,
                            public InviteListDelegate,
                            public EmailFieldControllerDelegate {
public:
  explicit TagInviteController(std::shared_ptr<model::Workout> possibleWorkout = nullptr);

  const Invitees& runnersToInvite() const override { return runnersToInvite_; }
  void addedPeople(const Invitees& people) override;
  void removedPerson(const Invitee& person) override;
  void didCompleteWithEmailAddress(const QString& address) override;
  void didCompleteWithUsername(const QString& name, const QString& userID) override;

  std::optional<double> heightForHeader(ui::TableView& table, int section) override;

protected:
  void viewDidLoad() override;
  ui::Image imageForRow(const DDRow& row) override;

private:
  ui::View* makeChoosersView();
  ui::View* makeFooterView();
  /// Tells the user when there is none.
  bool checkRoomFor(qsizetype newcomers) const;
  void showList();
  void next();

  std::shared_ptr<model::Workout> possibleWorkout_;
  Invitees runnersToInvite_;
  ui::View* footer_ = nullptr;
};

}  // namespace velora::screens
