#include <gmock/gmock.h>

#include "platform/text.h"
#include "screens/share/composer/friend_lists.h"
#include "screens/share/composer/post_rules.h"
#include "support/platform/test_platform.h"

namespace velora::screens {
namespace {

FacebookFriends named(const QStringList& names) {
  FacebookFriends friends;
  for (const QString& name : names) {
    friends.push_back({.name = name});
  }
  return friends;
}

TEST(PostRules, MessagesAreEscapedAndCutBetweenCharacters) {
  const test::TestPlatform platform;
  EXPECT_EQ(messageToPost(u" \n "_s), std::nullopt);
  EXPECT_EQ(messageToPost(messagePlaceholder()), std::nullopt);
  EXPECT_EQ(messageToPost(u" Up & down"_s), u" Up &amp; down"_s);
  EXPECT_EQ(messageForAudit(std::nullopt), QString());
  EXPECT_EQ(messageForAudit(QString(511, u'a')), QString(511, u'a'));
  EXPECT_EQ(messageForAudit(QString(512, u'a')), QString(509, u'a') + u"..."_s);
  EXPECT_EQ(messageForAudit(QString(508, u'a') + u"🏃🏃🏃"_s), QString(508, u'a') + u"..."_s);
}

TEST(FriendLists, SectionsFollowTheLetterAndSearchesIgnoreCase) {
  const test::TestPlatform platform;
  const FacebookFriends friends = named({u"Zoe"_s, u"Émile"_s, u"7even"_s, u"eva"_s, u"Edda"_s, {}});
  const auto sections = sectionsForFriends(friends);
  EXPECT_THAT(sections, testing::ElementsAre(testing::Field(&FriendSection::name, u"E"_s),
                                             testing::Field(&FriendSection::name, u"Z"_s),
                                             testing::Field(&FriendSection::name, u"#"_s)));
  EXPECT_EQ(sections.front().friends, named({u"Edda"_s, u"Émile"_s, u"eva"_s}));
  EXPECT_EQ(friendsMatching(friends, u"EV"_s), named({u"7even"_s, u"eva"_s}));
}

TEST(FriendLists, OnlyANameFollowedByOthersIsShortened) {
  const std::pair<QStringList, QString> cases[] = {
      {{}, {}},
      {{u"Annabel"_s}, u"Annabel"_s},
      {{u"Anna"_s, u"B"_s}, u"Anna and 1 other friend"_s},
      {{u"Annabel"_s, u"B"_s, u"C"_s}, u"Anna... and 2 other friends"_s},
      {{u"Rene\u0301e"_s, u"B"_s}, u"Rene\u0301... and 1 other friend"_s},
  };
  for (const auto& [names, expected] : cases) {
    EXPECT_EQ(shortDescriptionForFriends(named(names), 4), expected);
  }
}

}  // namespace
}  // namespace velora::screens
