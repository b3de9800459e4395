// sources: platform/contacts/vcard.cpp platform/music/m3u.cpp platform/*.cpp
// packages: libplist-2.0

#include <sys/mman.h>
#include <unistd.h>

#include "platform/contacts/vcard.h"
#include "platform/music/m3u.h"

using namespace velora::platform;

/// What the runner puts in the data and music folders: the address book's vCards and the playlists.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const QByteArray bytes(data, static_cast<qsizetype>(size));
  for (const Contact& contact : parseVCards(bytes)) {
    if (contact.emails.contains(QString())) {
      std::abort();
    }
  }
  const int descriptor = memfd_create("playlist", 0);
  if (write(descriptor, data, size) != static_cast<ssize_t>(size)) {
    std::abort();
  }
  readM3u(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
  close(descriptor);
  return 0;
}
