#pragma once

#include "diagnostics/beta_testing/screens/panel_view.h"
#include "diagnostics/beta_testing/screens/prompts.h"

namespace velora::beta_testing {

class BetaHTTPOperation;

/// Describes a newer build, and hands its install address to the system.
class BetaUpgradeView : public BetaPanelView {
public:
  BetaUpgradeView(const QSizeF& size, const UpgradeOffer& offer);
  ~BetaUpgradeView() override;

private:
  void addHeader();
  void addBuild(const UpgradeOffer& offer);
  void addNotes(const QString& releaseNotes);
  void addFacts(const UpgradeOffer& offer);
  void addSeparator(double top);
  void upgradePressed();

  QString plistUrl_;
  bool installOpened_ = false;
  std::shared_ptr<BetaHTTPOperation> imageGetter_;
};

}  // namespace velora::beta_testing
