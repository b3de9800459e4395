/*
 * Covers the ways to put people into a new game: a search by name or address, a list of friends
 * and the phone's contacts. The fixture picks a Distance game, so each of its tests starts on the
 * invite screen. From there the tests add and remove people and read the total on the friends
 * button. The grouping and matching of contacts is also checked directly, without any screen.
 */
#include "platform/contacts/address_book.h"
#include "platform/files.h"
#include "screens/tag/setup/tag_contact.h"
#include "tests/screens/tag/setup/setup_test.h"
#include "ui/text/text_field.h"

namespace velora::test {
namespace {

using model::Person;

class Inviting : public TagSetup {
protected:
  Inviting() {
    openTypeChooser();
    tap(u"Distance"_s);
  }

  // The name goes into the N field as it stands, family name first: Park;Zoë is listed as Zoë
  // Park. The file is named after the address, so a second card with the same spelling replaces
  // the first.
  static void addCard(const QString& name, const QString& email) {
    platform::writeFileAtomically(u"%1/%2.vcf"_s.arg(platform::addressBookFolder(), email),
                                  u"BEGIN:VCARD\nN:%1\nEMAIL:%2\nEND:VCARD\n"_s.arg(name, email).toUtf8());
  }
};

TEST(TagContacts, AreNamedGroupedAndFound) {
  const auto contacts = screens::contactsWithEmail({{u"anna"_s, {}, {u"1@a.org"_s}},
                                                    {u"Zed"_s, u"Ox"_s, {u"2@a.org"_s, u"x@a.org"_s}},
                                                    {u"Émile"_s, {}, {u"3@a.org"_s}},
                                                    {{}, u"Last"_s, {u"m@a.org"_s}},
                                                    {u"Axel"_s, {}, {u"4@a.org"_s}},
                                                    {u"No"_s, u"Mail"_s, {}}});
  QStringList listed;
  for (const auto& section : screens::sectionsForContacts(contacts)) {
    listed << section.letter;
    std::ranges::transform(section.contacts, std::back_inserter(listed), &screens::TagContact::fullName);
  }
  // A contact without an address is dropped, and one with just a family name goes by its address,
  // hence M and not L. É gets a section of its own, while the small a of anna still belongs under
  // A.
  EXPECT_EQ(listed.join(u','), u"A,Axel,anna,É,Émile,M,m@a.org,Z,Zed Ox"_s);
  // Émile is found by emi, so neither accents nor case count in the search.
  EXPECT_EQ(screens::contactsMatching(contacts, u"emi"_s).size(), 1u);
}

TEST_F(Inviting, NobodyIsListedTwiceAndEveryoneCanBeRemoved) {
  EXPECT_FALSE(shows(u"Continue"_s));
  // Four entries but two people: blanks around an address and its capitals make no difference.
  for (const QString& text : {u" Dee@Example.com "_s, u"dee@example.com"_s, u"bo"_s, u"bo"_s}) {
    findUser(text);
  }
  shot(u"tag_setup_invite"_s);
  tapAll({u"2 Friends"_s, u"Edit"_s});
  shot(u"tag_setup_list"_s);
  for (int row = 0; row < 2; ++row) {
    // The same spot serves twice, because the second row moves up once the first is deleted.
    tapAt({30, 104});
    tap(u"Delete"_s);
  }
  tap(u"Done"_s);
  EXPECT_TRUE(shows(u"Edit"_s));
  back();
  EXPECT_FALSE(shows(u"Continue"_s));
}

TEST_F(Inviting, TheSearchSaysWhyItAddsNobody) {
  tap(u"Find User"_s);
  shot(u"tag_setup_search"_s);
  const auto expectRefusal = [this](const QString& text, const QString& reason) {
    // Replaces the text where type() would add to it. The search stays open after a refusal, so
    // the last entry is still in the field.
    find<ui::TextField>(u"emailTextField"_s)->setText(text);
    tap(u"Add to Game"_s);
    EXPECT_TRUE(shows(reason)) << text.toStdString();
    tap(u"OK"_s);
    EXPECT_FALSE(shows(u"Searching"_s));
  };
  expectRefusal(u"ada"_s, u"can't invite yourself"_s);
  expectRefusal(u"Ada@example.com "_s, u"can't invite yourself"_s);
  expectRefusal(u"who@nowhere"_s, u"is invalid"_s);
  expectRefusal(u"a@b.org,c@d.org"_s, u"is invalid"_s);
  // Comes last because the fault is not lifted and would spoil any case after it.
  standin.server.faults().add("/velora", standin::Fault::ServerError);
  expectRefusal(u"bo"_s, u"could not go through"_s);
}

TEST_F(Inviting, FriendsAreTickedSearchedAndUnticked) {
  for (const QString& name : {u"bo"_s, u"cy"_s}) {
    members().befriend(members().find(u"screenName"_s, u"ada"_s), members().find(u"screenName"_s, name));
  }
  tapAll({u"Velora"_s, u"bo"_s});
  EXPECT_TRUE(shows(u"All Velora Friends (2)"_s));
  shot(u"tag_setup_friends"_s);
  tapAll({u"Done"_s, u"Velora"_s, u"searchField"_s});
  // Finds cy, so the search looks inside names and ignores case. Ticking a result adds to bo, who
  // was ticked before.
  type(u"Y"_s);
  tap(u"cy"_s);
  EXPECT_TRUE(shows(u"2 Friends"_s));
  // A second tap on bo takes him out again and leaves cy. Invite All then ticks both, without
  // counting cy twice.
  tapAll({u"Velora"_s, u"bo"_s, u"Done"_s});
  EXPECT_TRUE(shows(u"1 Friend"_s));
  tapAll({u"Velora"_s, u"Invite All"_s});
  EXPECT_TRUE(shows(u"2 Friends"_s));
}

TEST_F(Inviting, AContactKeepsAMembersNameAndLeavesWhenUntickedInTheResults) {
  const auto member = Person::personForID(u"77"_s);
  // This person already has a screen name, and the first card carries the same address in other
  // capitals. Ticking that card must find this person and not rename it to Zoë Park.
  member->screenName = u"swift"_s;
  member->addEmailToPerson(u"zoe@example.com"_s);
  addCard(u"Park;Zoë"_s, u"Zoe@Example.com"_s);
  addCard(u"Quinn;Dee"_s, u"dee@example.com"_s);
  tapAll({u"Contacts"_s, u"Zoë Park"_s, u"Dee Quinn"_s});
  shot(u"tag_setup_contacts"_s);
  tap(u"Done"_s);
  EXPECT_TRUE(shows(u"2 Friends"_s));
  EXPECT_EQ(member->screenName(), u"swift"_s);

  tapAll({u"Contacts"_s, u"searchField"_s});
  type(u"zoe"_s);
  shot(u"tag_setup_contacts_search"_s);
  // She is ticked already, so this tap in the search results removes her, and Dee Quinn is the one
  // left.
  tap(u"Zoë Park"_s);
  back();
  tap(u"1 Friend"_s);
  EXPECT_TRUE(shows(u"Dee Quinn"_s));
}

TEST_F(Inviting, TwentyFiveIsTheLimit) {
  tap(u"Contacts"_s);
  shot(u"tag_setup_no_contacts"_s);
  EXPECT_FALSE(shows(u"Invite All"_s));
  back();
  for (int number = 0; number < screens::kMaximumInvitees; ++number) {
    addCard(u";Runner %1"_s.arg(number), u"r%1@example.com"_s.arg(number));
  }
  // One card more than the limit, but its address differs from runner 0's in case alone. Invite
  // All therefore stays at 25, and bo is the one who goes over.
  addCard(u";Same Address"_s, u"R0@example.com"_s);
  tapAll({u"Contacts"_s, u"Invite All"_s});
  findUser(u"bo"_s);
  EXPECT_TRUE(shows(u"Tag has been optimized"_s));
  tap(u"OK"_s);
  EXPECT_TRUE(shows(u"25 Friends"_s));
}

}  // namespace
}  // namespace velora::test
