#pragma once

#include <functional>

#include <QString>

#include "platform/shared.h"

namespace velora::voice {

/// What the voice asks of the layers above it. While nobody owns one, nothing is shown or tracked.
class VoiceRoutes : public platform::Shared<VoiceRoutes> {
public:
  virtual ~VoiceRoutes() = default;

  /// Covers the window with the download screen of the pack with this file name.
  virtual void presentLanguageDownload(const QString& fileName, bool startsAtOnce) = 0;
  /// Asks whether to download a newer pack.
  virtual void askToUpdateLanguagePack(std::function<void(bool accepted)> onAnswer) = 0;
  virtual void trackPageName(const QString& name) = 0;
};

}  // namespace velora::voice
