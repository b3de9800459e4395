/*
 * Gathers the contacts of the vCard files in one folder into a single list, file by file. A
 * missing folder simply gives an empty list.
 */
#include "platform/contacts/address_book.h"

#include <QDir>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velora::platform {

QString addressBookFolder() {
  return Folders::shared().data(u"Contacts"_s);
}

std::vector<Contact> readAddressBook() {
  const QDir folder(addressBookFolder());
  std::vector<Contact> everyone;
  // `QDir` ignores case in these patterns, so "BO.VCF" is found too.
  for (const QString& name : folder.entryList({u"*.vcf"_s, u"*.vcard"_s}, QDir::Files, QDir::Name)) {
    // An unreadable file is treated like an empty one, so it ends in the log and the others are
    // still read.
    std::vector<Contact> cards = parseVCards(readFile(folder.filePath(name)).value_or(QByteArray()));
    if (cards.empty()) {
      logInfo(u"No contact could be read from "_s + name);
    }
    std::ranges::move(cards, std::back_inserter(everyone));
  }
  return everyone;
}

}  // namespace velora::platform
