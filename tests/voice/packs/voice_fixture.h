#pragma once

#include "platform/audio/audio_session.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "support/platform/test_platform.h"
#include "voice/localized_asset_manager.h"
#include "voice/voice_over_engine.h"

namespace velora::test {

/// What a voice manager needs, with no pack installed.
struct VoiceFixture {
  /// The pack that the build has made.
  void install(const QString& language) {
    if (language == u"en") {
      voice::LocalizedAssetManager::archiveDefaultLanguageAssets();
      return;
    }
    const QString fileName = language + u".zip"_s;
    const auto archive = platform::readFile(platform::resourcePath(u"../velora-standin/localization/"_s + fileName));
    ASSERT_TRUE(assets.installLanguagePack(fileName, archive.value_or(QByteArray()), u"tag"_s));
  }

  TestPlatform platform;
  platform::AudioSession audio{platform::makeSilentOutput()};
  voice::VoiceOverEngine engine;
  voice::LocalizedAssetManager assets;
};

}  // namespace velora::test
