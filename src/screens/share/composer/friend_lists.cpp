/*
 * Turns Facebook's reply into a list of friends, and prepares that list for display. Sections and
 * sorting follow the user's locale through one collator, so an accented letter can share a section
 * in one language and have its own in another. The functions keep no state, and leave the caller's
 * lists unchanged.
 */
#include "screens/share/composer/friend_lists.h"

#include <QCollator>
#include <QTextBoundaryFinder>

#include "platform/localization.h"
#include "platform/text.h"
#include "platform/value.h"

namespace velora::screens {
namespace {

using facebook::FacebookFriend;
using platform::localized;
using platform::stringWithFormat;

const QString kOtherSection = u"#"_s;

// An "É" decomposes to "E" plus an accent; where it sorts before "Ez" it goes under "E", and where
// a letter sorts after that point it keeps its own section. Digits and empty names go under "#".
QString sectionNameFor(const QString& name, const QCollator& collator) {
  const QString initial = name.left(1).toUpper();
  const QString plain = initial.normalized(QString::NormalizationForm_D).left(1);
  // Only alphabets make a usable index.
  if (plain.isEmpty() || !plain.front().isUpper()) {
    return kOtherSection;
  }
  // Some languages count an accented letter as one of its own, as Swedish does with Å.
  const bool isOwnLetter = collator.compare(initial, plain + u'z') > 0;
  return isOwnLetter ? initial : plain;
}

QString shortened(const QString& name, qsizetype maxLength) {
  if (name.size() <= maxLength) {
    return name;
  }
  // The limit counts UTF-16 units and may fall inside a visible character, which is then kept
  // whole. With 14, "Christopher Robin" becomes "Christopher Ro...".
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
  characters.setPosition(maxLength);
  return name.left(characters.isAtBoundary() ? maxLength : characters.toNextBoundary()) + u"..."_s;
}

}  // namespace

FacebookFriends friendsFromReply(const platform::Value& reply) {
  FacebookFriends friends;
  for (const platform::Value& item : reply[u"data"_s].toArray()) {
    friends.push_back({item[u"name"_s].toText(), item[u"id"_s].toText(), item[u"picture"_s].toText()});
  }
  return friends;
}

std::vector<FriendSection> sectionsForFriends(FacebookFriends friends) {
  const QCollator collator(platform::currentLocale());
  std::ranges::stable_sort(friends, collator, &FacebookFriend::name);
  std::vector<FriendSection> sections;
  for (FacebookFriend& person : friends) {
    const QString name = sectionNameFor(person.name, collator);
    // Looks through all the sections, because names under "#" need not be neighbours after
    // sorting: digits and other scripts can fall at opposite ends.
    auto section = std::ranges::find(sections, name, &FriendSection::name);
    if (section == sections.end()) {
      // Inserting may move the vector's storage, so the iterator is taken anew from the result.
      section = sections.insert(section, {name, {}});
    }
    section->friends.push_back(std::move(person));
  }
  // Not the ranges form: the clang of clang-tidy 14 cannot read the subrange that libstdc++ 12 returns from it.
  std::stable_partition(sections.begin(), sections.end(),
                        [](const FriendSection& section) { return section.name != kOtherSection; });
  return sections;
}

// Matches anywhere in the name. Accents count, so "emile" does not find "Émile".
FacebookFriends friendsMatching(const FacebookFriends& friends, const QString& text) {
  FacebookFriends matches;
  std::ranges::copy_if(friends, std::back_inserter(matches), [&text](const FacebookFriend& person) {
    return person.name.contains(text, Qt::CaseInsensitive);
  });
  return matches;
}

QString shortDescriptionForFriends(const FacebookFriends& friends, qsizetype maxLength) {
  switch (friends.size()) {
    case 0:
      return {};
    case 1:
      return friends.front().name;
    case 2:
      return stringWithFormat(localized(u"%@ and 1 other friend"_s), shortened(friends.front().name, maxLength));
    default:
      return stringWithFormat(localized(u"%@ and %d other friends"_s), shortened(friends.front().name, maxLength),
                              friends.size() - 1);
  }
}

}  // namespace velora::screens
