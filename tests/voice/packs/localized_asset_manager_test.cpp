/*
 * Checks how asset names turn into paths below the documents folder, and what removing packs
 * leaves behind. Most tests only compare path strings, so the clips themselves need not exist. The
 * language set last decides both the folder and the lists that are consulted.
 */
#include "platform/folders.h"
#include "platform/property_list.h"
#include "tests/voice/packs/voice_fixture.h"

namespace velora::voice {
namespace {

using model::VLGender;
using platform::Array;

struct LocalizedAssets : testing::Test, test::VoiceFixture {
  static QString inAssets(const QString& path) { return platform::Folders::shared().documents(u"assets/"_s + path); }
};

TEST_F(LocalizedAssets, FindsClipsInTheFolderOfTheLanguageOrElseInEnglish) {
  assets.setLangCode(u"zh-Hans"_s);
  EXPECT_EQ(assets.voiceoverAsset(VLGender::Male, u"a+(b)"_s), inAssets(u"zh-Hans/audio/voiceover/male/a+(b).m4a"_s));
  assets.setLangCode(u"pt"_s);
  // No folder is expected for "pt", so the clip path and the pack's file name both fall back to
  // "en".
  EXPECT_EQ(assets.audioAsset(AudioType::Voiceover, u"one"_s), inAssets(u"en/audio/voiceover/female/one.m4a"_s));
  EXPECT_EQ(assets.filenameForLanguagePack(), u"en.zip"_s);
}

TEST_F(LocalizedAssets, NamesFromAPacksListsCannotLeaveIt) {
  platform::writePropertyList(
      inAssets(u"en/plists/InRunPraises.plist"_s),
      platform::Dictionary{{u"good"_s, Array{"Mira"}}, {u"bad"_s, Array{"../../.."}}, {u"none"_s, Array{}}});
  // A voice listed for a token wins over the gender asked for: "good" gives Mira although Male was
  // requested. A listed name that climbs out of the folder, or an empty list, falls back to the
  // gender's folder.
  EXPECT_EQ(assets.voiceoverAsset(VLGender::Male, u"good"_s), inAssets(u"en/audio/voiceover/Mira/good.m4a"_s));
  EXPECT_EQ(assets.voiceoverAsset(VLGender::Male, u"bad"_s), inAssets(u"en/audio/voiceover/male/bad.m4a"_s));
  EXPECT_EQ(assets.voiceoverAsset(VLGender::Male, u"none"_s), inAssets(u"en/audio/voiceover/male/none.m4a"_s));
  // Here the unsafe name is the argument itself and there is no gender to fall back on, so the
  // answer is an empty path.
  EXPECT_EQ(assets.praiseAsset(u"../.."_s, u"Best5k"_s), QString());
  EXPECT_EQ(assets.audioAsset(AudioType::Encouragements, u"../../../song"_s), QString());

  // The lists belong to the pack of the language that is set.
  assets.setLangCode(u"de"_s);
  EXPECT_EQ(assets.voiceoverAsset(VLGender::Male, u"good"_s), inAssets(u"de/audio/voiceover/male/good.m4a"_s));
  assets.setLangCode(u"en"_s);
  EXPECT_EQ(assets.voiceoverAsset(VLGender::Male, u"good"_s), inAssets(u"en/audio/voiceover/Mira/good.m4a"_s));
}

TEST_F(LocalizedAssets, RemovingAllPacksSparesEnglish) {
  install(u"en"_s);
  install(u"de"_s);
  assets.removeAllLocalizedAssets();
  EXPECT_TRUE(assets.localizedVoiceOverAssetsAvailableForCode(u"en"_s));
  EXPECT_FALSE(assets.localizedVoiceOverAssetsAvailableForCode(u"de"_s));
}

}  // namespace
}  // namespace velora::voice
