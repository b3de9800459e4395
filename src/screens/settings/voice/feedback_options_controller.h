#pragma once

#include "screens/common/table/settings_table_controller.h"

namespace velora::voice {
class VoiceOverManager;
}

namespace velora::screens {

/// What the voice says and in which voice, with a sample to listen to.
class FeedbackOptionsController : public SettingsTableController {
public:
  FeedbackOptionsController();
  ~FeedbackOptionsController() override;

  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& /*value*/) const override { return {}; }

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;
  ui::Image imageForRow(const DDRow& row) override;

private:
  void previewPressed();

  /// There while the screen shows.
  std::unique_ptr<voice::VoiceOverManager> voiceOverManager_;
};

}  // namespace velora::screens
