/*
 * Declares three settings lists that share one pattern: the base class runs the table, and the
 * overrides supply the key, the texts and the rows.
 */
#pragma once

#include "screens/common/table/selection_table_controller.h"

namespace velora::screens {

/// English or metric, for height and weight. Until the profile step is done, the distance unit follows.
class UnitsController : public SelectionTableController {
public:
  UnitsController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  // Also writes the distance unit while the profile step has not appeared.
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;
};

// The voices to choose from, with the choice kept under the voice type key.
class VoiceTypeController : public SelectionTableController {
public:
  VoiceTypeController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  void viewDidAppear(bool animated) override;

protected:
  void viewDidLoad() override;
};

/// Outdoors or indoors.
class RunTerrainController : public SelectionTableController {
public:
  RunTerrainController();

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;
  // The picture depends on the value alone, not on whether it is the chosen one.
  ui::Image imageForValue(const platform::Value& value) const override;
  void viewDidAppear(bool animated) override;

protected:
  void viewDidLoad() override;
};

}  // namespace velora::screens
