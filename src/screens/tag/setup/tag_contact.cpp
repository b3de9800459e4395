/*
 * Turns address book cards into contacts that can be listed, searched and invited.
 * `contactsWithEmail` comes first and guarantees a name and an address, on which the grouping and
 * the search rely. Only contacts that are picked need to become `Person` records, through
 * `personForContact`.
 */
#include "screens/tag/setup/tag_contact.h"

#include <map>

#include "platform/text.h"

namespace velora::screens {
namespace {

// Form D splits "é" into "e" and a combining mark, and the mark is then dropped.
QString withoutAccents(const QString& text) {
  return text.normalized(QString::NormalizationForm_D).removeIf([](QChar character) { return character.isMark(); });
}

// The name must not be empty. A character outside the basic plane takes two units, which have to
// stay together.
QString initialOf(const QString& name) {
  return name.left(name.front().isHighSurrogate() ? 2 : 1).toUpper();
}

}  // namespace

TagContacts contactsWithEmail(const std::vector<platform::Contact>& addressBook) {
  TagContacts contacts;
  for (const platform::Contact& card : addressBook) {
    if (const QString email = card.emails.value(0).trimmed(); !email.isEmpty()) {
      const QString name = u"%1 %2"_s.arg(card.firstName, card.lastName).trimmed();
      // A card with only a last name is therefore listed under its address.
      contacts.push_back({card.firstName.trimmed().isEmpty() ? email : name, email, card.thumbnail});
    }
  }
  return contacts;
}

std::vector<ContactSection> sectionsForContacts(TagContacts contacts) {
  std::ranges::stable_sort(contacts, {}, &TagContact::fullName);
  std::map<QString, TagContacts> groups;
  for (TagContact& contact : contacts) {
    const QString letter = initialOf(contact.fullName);
    groups[letter].push_back(std::move(contact));
  }
  std::vector<ContactSection> sections;
  // The map puts "E" before "É"; both count as "e" below, and the stable sort keeps them in that
  // order.
  for (auto& [letter, group] : groups) {
    sections.push_back({letter, std::move(group)});
  }
  // "É" belongs after "E", not after "Z".
  std::ranges::stable_sort(sections, {},
                           [](const ContactSection& section) { return withoutAccents(section.letter).toLower(); });
  return sections;
}

TagContacts contactsMatching(TagContacts contacts, const QString& term) {
  // An empty `plain` would be contained in every name, so it is ruled out first.
  std::erase_if(contacts, [plain = withoutAccents(term)](const TagContact& contact) {
    return plain.isEmpty() || !withoutAccents(contact.fullName).contains(plain, Qt::CaseInsensitive);
  });
  return contacts;
}

Invitee personForContact(const TagContact& contact) {
  const Invitee person = model::Person::personForEmail(sanitizeEmail(contact.email));
  if (person->isEmailSource()) {
    person->screenName = contact.fullName;
  }
  return person;
}

}  // namespace velora::screens
