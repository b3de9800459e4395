#pragma once

#include "platform/contacts/vcard.h"
#include "screens/tag/setup/invitees.h"

namespace velora::screens {

/// Somebody of the address book who can be invited.
struct TagContact {
  /// The address, for somebody without a first name. Never empty.
  QString fullName;
  QString email;
  /// Encoded, or empty.
  QByteArray contactImage;
};

using TagContacts = std::vector<TagContact>;

struct ContactSection {
  QString letter;
  TagContacts contacts;
};

/// Those who have an address, each with the first one, in the same order.
TagContacts contactsWithEmail(const std::vector<platform::Contact>& addressBook);
/// By the capital of the name's first letter.
std::vector<ContactSection> sectionsForContacts(TagContacts contacts);
/// Whose name contains the term, whatever the case and the accents. Nobody for an empty term.
TagContacts contactsMatching(TagContacts contacts, const QString& term);
/// Made if need be. It takes the contact's name unless it is a member, who has a screen name of their own.
Invitee personForContact(const TagContact& contact);

}  // namespace velora::screens
