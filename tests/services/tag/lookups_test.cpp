#include "services/tag/find_by_username_request.h"
#include "services/tag/social_service_endpoint.h"
#include "services/tag/velora_friend_request.h"
#include "support/app/tag_test.h"

namespace velora::tag {
namespace {

using model::Person;

struct Listener : FindByUsernameDelegate,
                  VeloraFriendRequestDelegate,
                  VLSocialServiceEndpointDelegate,
                  AvatarDownloaderDelegate {
  // A search without a match is an answer of its own, `nobody`, distinct from the `error` of a
  // failed request.
  void retrievedUserID(const std::optional<QString>& id) override { heard << id.value_or(u"nobody"_s); }
  void findByUsernameRequestError() override { heard << u"error"_s; }
  void gotFriendList() override { heard << u"friends"_s; }
  void socialServiceCallDidFinish() override { heard << u"site"_s; }
  void newAvatarAvailable(const model::Ref<Person>& person) override { heard << person->email(); }
  void allAvatarsAvailable() override { heard << u"all"_s; }

  QStringList heard;
};

using TagLookupsTest = test::TagTest;

TEST_F(TagLookupsTest, FindsMembersFriendsAndTheSocialSite) {
  become(u"ada"_s);
  // Read while Ada is signed in, since the session is Bob's by the time the search is compared
  // with it.
  const QString ada = sync::VLSession::session().upmId();
  const QString id = post(draft(model::VLTagMode::Time, {u"bob@example.com"_s}));
  become(u"bob"_s);
  uploadRun(id, 1000, 300);

  Listener listener;
  FindByUsernameRequest search(listener);
  // The first name differs from `ada` in case and still finds her. The second would add another
  // `screenName` parameter if it were not escaped, and must find nobody.
  for (const QString& name : {u"Ada"_s, u"x&screenName=ada"_s}) {
    search.sendRequest(name);
    settle();
  }
  VeloraFriendRequest friends(listener);
  friends.sendRequest();
  settle();
  VLSocialServiceEndpoint site;
  site.getEndpoint(listener);
  settle();
  // Set last, so that only the final search meets it.
  standin.server.faults().add("/velora", standin::Fault::ServerError);
  search.sendRequest(u"ada"_s);
  settle();

  EXPECT_EQ(listener.heard, (QStringList{ada, u"nobody"_s, u"friends"_s, u"site"_s, u"error"_s}));
  ASSERT_EQ(Person::friends().size(), 1u);
  EXPECT_EQ(Person::friends().front()->screenName(), u"ada"_s);
  EXPECT_EQ(site.urlEndpoint(), standin.server.address() + u"/velora"_s);
}

// Of the six entries only two lead to a picture: `a`, listed twice but reported once, and `b`,
// which has the same address. A file address, an empty one and one that leads nowhere are passed
// over without stopping the queue.
TEST_F(TagLookupsTest, TheAvatarQueueEndsWhateverItIsGiven) {
  launch();
  const auto personWith = [](const QString& email, const QString& avatar) {
    const auto person = Person::personForEmail(email);
    person->remoteAvatarPath = avatar;
    return person;
  };
  const QString picture = standin.server.address() + u"/velora/picture.png"_s;
  const auto first = personWith(u"a"_s, picture);
  const model::Refs<Person> people{first,
                                   first,
                                   personWith(u"b"_s, picture),
                                   personWith(u"c"_s, u"file:///etc/passwd"_s),
                                   personWith(u"d"_s, {}),
                                   personWith(u"e"_s, standin.server.address() + u"/nowhere/e.png"_s)};
  Listener listener;
  AvatarDownloader::getInstance().addDelegate(listener);
  for (int round = 0; round < 2; ++round) {
    AvatarDownloader::getInstance().getAvatarsForPeople(people);
    settle();
    // The list is not emptied between rounds, so the second round must add nothing, not even
    // another `all`.
    EXPECT_EQ(listener.heard, (QStringList{u"a"_s, u"b"_s, u"all"_s}));
  }
}

}  // namespace
}  // namespace velora::tag
