#pragma once

#include "platform/contacts/vcard.h"

namespace velora::platform {

/// Where the user keeps the address book's vCard files: "Contacts" in the data folder.
QString addressBookFolder();

/// Everyone in those files, in the order of the files' names. A file that cannot be read is logged and left out.
std::vector<Contact> readAddressBook();

}  // namespace velora::platform
