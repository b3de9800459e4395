#include "diagnostics/beta_testing/crash/code_lines.h"

#include <link.h>

#include "diagnostics/beta_testing/crash/pack_file.h"
#include "diagnostics/signal_safe/loaded_images.h"
#include "diagnostics/signal_safe/processor.h"

namespace velora::beta_testing {
namespace {

using namespace signal_safe;
using Line = FixedText<1023>;

constexpr int kAddressDigits = 16;
constexpr std::size_t kIndexWidth = 4;
constexpr std::size_t kImageWidth = 36;
// A template's name can be of any length, and the offset must still fit after it.
constexpr std::size_t kMaxSymbolLength = 640;

std::string_view fileName(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

/// An image's exported symbols, read where the loader has mapped them.
class SymbolTable {
public:
  explicit SymbolTable(const LoadedImage& image) : image_(image) {}

  const ElfW(Sym) * symbolAround(std::uintptr_t address) const {
    const auto* first = table<ElfW(Sym)>(DT_SYMTAB);
    const std::span symbols(first, first && table<char>(DT_STRTAB) ? symbolCount() : 0);
    const auto found = std::ranges::find_if(symbols, [&](const ElfW(Sym) & symbol) {
      return symbol.st_shndx != SHN_UNDEF && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC &&
             address - start(symbol) < symbol.st_size;
    });
    return found == symbols.end() ? nullptr : &*found;
  }

  std::uintptr_t start(const ElfW(Sym) & symbol) const { return image_.entry->l_addr + symbol.st_value; }
  std::string_view name(const ElfW(Sym) & symbol) const { return table<char>(DT_STRTAB) + symbol.st_name; }

private:
  template <typename T>
  const T* table(ElfW(Sxword) tag) const {
    for (const ElfW(Dyn)* entry = image_.entry->l_ld; entry && entry->d_tag != DT_NULL; ++entry) {
      if (entry->d_tag == tag) {
        // The loader relocates these in most images, but not in all.
        const std::uintptr_t address = entry->d_un.d_ptr;
        return reinterpret_cast<const T*>(image_.contains(address) ? address : address + image_.entry->l_addr);
      }
    }
    return nullptr;
  }

  /// Only the hash tables tell: the older one outright, the newer one by where its last chain ends.
  std::size_t symbolCount() const {
    if (const auto* hash = table<std::uint32_t>(DT_HASH)) {
      return hash[1];
    }
    const auto* hash = table<std::uint32_t>(DT_GNU_HASH);
    if (!hash || hash[0] == 0) {
      return 0;
    }
    const std::uint32_t firstHashed = hash[1];
    const std::span buckets(hash + 4 + hash[2] * sizeof(ElfW(Addr)) / sizeof *hash, hash[0]);
    const std::uint32_t* chains = buckets.data() + buckets.size();
    std::uint32_t last = std::ranges::max(buckets);
    while (last >= firstHashed && !(chains[last - firstHashed] & 1)) {
      ++last;
    }
    return last + 1;
  }

  const LoadedImage& image_;
};

Line symbolLine(std::size_t index, std::uintptr_t address) {
  ImageCursor cursor;
  std::optional<LoadedImage> image = cursor.next();
  while (image && !image->contains(address)) {
    image = cursor.next();
  }
  std::string_view name = " ";
  std::uintptr_t offset = 0;
  if (image) {
    const SymbolTable symbols(*image);
    if (const ElfW(Sym)* symbol = symbols.symbolAround(address)) {
      name = symbols.name(*symbol).substr(0, kMaxSymbolLength);
      offset = address - symbols.start(*symbol);
    }
  }
  Line line;
  line.appendPadded(FixedText<20>(index).view(), kIndexWidth);
  line.appendPadded(image ? fileName(image->path) : "", kImageWidth);
  line.append("0x");
  line.appendHex(address, kAddressDigits);
  return Line(line.view(), " ", name, " + ", offset);
}

Line imageLine(const LoadedImage& image) {
  Line line("0x");
  line.appendHex(image.base, kAddressDigits);
  line.append(" - 0x");
  line.appendHex(image.base + image.size, kAddressDigits);
  line = Line(line.view(), " ", fileName(image.path), " ", processorName(), "  <");
  for (std::size_t index = 0; image.uuid && index < image.uuid->size(); ++index) {
    line.appendHex((*image.uuid)[index], 2);
  }
  return Line(line.view(), "> ", image.path);
}

}  // namespace

void packBacktraceSymbols(PackFile& record, std::span<const std::uintptr_t> frames) {
  record.packArray(frames.size());
  for (std::size_t index = 0; index < frames.size(); ++index) {
    // A return address is one past its call, and may already lie in the next function.
    record.packRaw(symbolLine(index, frames[index] - (index > 0 ? 1 : 0)).view());
  }
}

void packLoadedImages(PackFile& record) {
  std::size_t count = 0;
  for (ImageCursor cursor; cursor.next();) {
    ++count;
  }
  record.packArray(count);
  // Exactly as many as were announced, even if another thread is loading or unloading one.
  for (ImageCursor cursor; count > 0; --count) {
    const std::optional<LoadedImage> image = cursor.next();
    record.packRaw(image ? imageLine(*image).view() : "");
  }
}

}  // namespace velora::beta_testing
