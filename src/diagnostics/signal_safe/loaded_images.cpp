/*
 * Walks the loader's linked list of images and checks each against its ELF headers, for use while
 * the process may be damaged. The cursor holds the address of the next entry; `next` copies that
 * entry, settles path and base, and lets `readHeaders` fill in size and build id. Entries and
 * headers are copied through `readMemory`, so a bad pointer ends the walk or skips an image
 * instead of faulting.
 */
#include "diagnostics/signal_safe/loaded_images.h"

#include <cstring>

#include <link.h>
#include <unistd.h>

#include "diagnostics/signal_safe/raw_io.h"

extern "C" char __executable_start[];

namespace velora::signal_safe {
namespace {

// A list that the crash has turned into a ring must still end.
constexpr int kMaxImages = 2048;

std::uintptr_t paddedToFour(std::uintptr_t size) {
  return (size + 3) & ~std::uintptr_t{3};
}

void readBuildId(std::uintptr_t notes, std::uintptr_t end, LoadedImage& image) {
  ElfW(Nhdr) note;
  while (notes < end && readMemory(notes, note)) {
    const std::uintptr_t description = notes + sizeof note + paddedToFour(note.n_namesz);
    std::array<std::uint8_t, 16> uuid;
    // Longer ids, such as a 20-byte SHA-1, are cut to their first 16 bytes; shorter ones leave
    // `uuid` empty.
    if (note.n_type == NT_GNU_BUILD_ID && note.n_descsz >= uuid.size() && readMemory(description, uuid)) {
      image.uuid = uuid;
    }
    notes = description + paddedToFour(note.n_descsz);
  }
}

/// `shift` is what the loader has added to the file's addresses.
bool readHeaders(std::uintptr_t shift, LoadedImage& image) {
  ElfW(Ehdr) header;
  if (!readMemory(image.base, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return false;
  }
  ElfW(Phdr) segment;
  for (int index = 0; index < header.e_phnum; ++index) {
    if (!readMemory(image.base + header.e_phoff + index * sizeof segment, segment)) {
      return false;
    }
    const std::uintptr_t start = shift + segment.p_vaddr;
    if (segment.p_type == PT_LOAD) {
      // With the base at 0x400000, a segment at 0x401000 of 0x500 bytes asks for a size of 0x1500.
      image.size = std::max(image.size, start + segment.p_memsz - image.base);
    } else if (segment.p_type == PT_NOTE) {
      readBuildId(start, start + segment.p_memsz, image);
    }
  }
  return true;
}

}  // namespace

ImageCursor::ImageCursor() : entry_(reinterpret_cast<std::uintptr_t>(_r_debug.r_map)), entriesLeft_(kMaxImages) {
  char path[512];
  programPath_.append(
      {path, static_cast<std::size_t>(std::max<ssize_t>(0, readlink("/proc/self/exe", path, sizeof path)))});
}

std::optional<LoadedImage> ImageCursor::next() {
  link_map entry;
  while (entry_ != 0 && entriesLeft_-- > 0 && readMemory(entry_, entry)) {
    LoadedImage image{.entry = reinterpret_cast<const link_map*>(entry_)};
    // Advance before anything can `continue`, or a passed-over image would come up again.
    entry_ = reinterpret_cast<std::uintptr_t>(entry.l_next);
    if (char first = 0; !readMemory(reinterpret_cast<std::uintptr_t>(entry.l_name), first)) {
      continue;
    }
    // The head of the list has no predecessor, and that is the program. Its `l_addr` is a shift, 0
    // when it is not position-independent, so its header is found by the linker's symbol instead.
    const bool isProgram = entry.l_prev == nullptr;
    image.path = isProgram ? programPath_.view() : entry.l_name;
    image.base = isProgram ? reinterpret_cast<std::uintptr_t>(__executable_start) : entry.l_addr;
    if (readHeaders(entry.l_addr, image)) {
      return image;
    }
  }
  return std::nullopt;
}

}  // namespace velora::signal_safe
