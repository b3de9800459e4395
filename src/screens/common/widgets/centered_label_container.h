#pragma once

#include "ui/controls/label.h"

namespace velora::screens {

/// Two labels side by side, centred as one, whatever their texts become.
class CenteredLabelContainer : public ui::View {
public:
  CenteredLabelContainer();

  ui::Label& leftLabel() const { return *leftLabel_; }
  ui::Label& rightLabel() const { return *rightLabel_; }

protected:
  void layoutSubviews() override;
  bool event(QEvent* event) override;

private:
  ui::Label* leftLabel_;
  ui::Label* rightLabel_;
};

}  // namespace velora::screens
