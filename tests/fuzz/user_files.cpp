// sources: platform/contacts/vcard.cpp platform/music/m3u.cpp platform/audio/backend/tag_reader.cpp platform/*.cpp
// packages: libplist-2.0 taglib Qt6DBus
// libs: -lqt6keychain
// seeds: resources/sounds/beep.wav tests/journeys/music/* build/share/velora/en/audio/voiceover/female/ten.m4a
// seeds: build/fuzz-seeds/user_files/*
// Its seeds alone reach 412 edges, and three minutes from them under the sanitizers 460;
// from no file at all, 346: nothing in TagLib guides it.

#include <sys/mman.h>
#include <unistd.h>

#include "platform/audio/backend/tag_reader.h"
#include "platform/contacts/vcard.h"
#include "platform/music/m3u.h"

using namespace velora::platform;

/// What the runner puts in the data and music folders: the address book's vCards, the playlists and the songs.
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
  const QString path = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
  readM3u(path);
  if (const auto song = readAudioTags(path.toUtf8()); song && !(song->durationSec > 0)) {
    std::abort();
  }
  close(descriptor);
  return 0;
}
