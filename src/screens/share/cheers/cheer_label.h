#pragma once

#include "model/records/social_cheer.h"
#include "ui/core/view.h"

namespace velora::screens {

/// One cheer as running text, in dark letters for a light ground.
class CheerLabel : public ui::View {
public:
  const model::Ref<model::SocialCheer>& socialCheer() const { return socialCheer_; }
  void setSocialCheer(model::Ref<model::SocialCheer> cheer);

  QStringList shownTexts() const override;

protected:
  void draw(QPainter& painter) override;

private:
  QString nameText() const;
  QString wholeText() const;

  model::Ref<model::SocialCheer> socialCheer_;
};

}  // namespace velora::screens
