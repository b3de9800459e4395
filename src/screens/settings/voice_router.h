#pragma once

#include "platform/tracked.h"
#include "voice/voice_routes.h"

namespace velora::screens {

/// Shows the voice's screen and question in the current window.
class VoiceRouter : public voice::VoiceRoutes {
public:
  void presentLanguageDownload(const QString& fileName, bool startsAtOnce) override;
  void askToUpdateLanguagePack(std::function<void(bool accepted)> onAnswer) override;
  void trackPageName(const QString& name) override;

private:
  platform::Lifetime lifetime_;
};

}  // namespace velora::screens
