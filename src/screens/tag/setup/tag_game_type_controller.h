#pragma once

#include <memory>

#include "screens/common/table/array_table_controller.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

/// The first step of a new Tag game: its type, which is stored under `kUDTagGameMode`.
class TagGameTypeController : public DefaultTableController {
public:
  /// With a finished run, that run is the owner's result in the new game.
  explicit TagGameTypeController(std::shared_ptr<model::Workout> possibleWorkout = nullptr);

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  QString subtitleStringForValue(const platform::Value& value) const override;
  std::optional<double> heightForHeader(ui::TableView& table, int section) override;
  std::unique_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;

protected:
  void viewDidLoad() override;
  ui::Image imageForRow(const DDRow& row) override;
  void didSelect(const DDRow& row) override;

private:
  ui::View* makeInstructionsView();
  void showInstructions();

  std::shared_ptr<model::Workout> possibleWorkout_;
};

}  // namespace velora::screens
