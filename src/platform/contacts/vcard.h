#pragma once

#include <vector>

#include <QByteArray>
#include <QStringList>

namespace velora::platform {

/// One person of the address book. Any part may be empty.
struct Contact {
  QString firstName;
  QString lastName;
  /// In the card's order.
  QStringList emails;
  /// An encoded picture. One that the card only links to is not fetched.
  QByteArray thumbnail;
};

/// The cards of a vCard file of version 2.1, 3 or 4. Lines that make no sense and unfinished cards are passed over.
std::vector<Contact> parseVCards(QByteArray file);

}  // namespace velora::platform
