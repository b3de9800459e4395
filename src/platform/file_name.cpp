#include "platform/file_name.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace velora::platform {
namespace {

constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;
constexpr char16_t kByteOrderMark = 0xFEFF;

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

/// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 where there is none: a stray or missing
/// continuation, an overlong form, a surrogate or a point beyond U+10FFFF.
qsizetype validSequenceAt(QByteArrayView bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    return 1;
  }
  struct Form {
    unsigned char mask;
    unsigned char lead;
    qsizetype length;
    char32_t least;
  };
  static constexpr std::array<Form, 3> kForms{
      {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}}};
  const auto form = std::ranges::find_if(kForms, [&](const Form& each) { return (lead & each.mask) == each.lead; });
  if (form == kForms.end()) {
    return 0;
  }
  const qsizetype length = form->length;
  const char32_t least = form->least;
  char32_t point = lead & static_cast<unsigned char>(~form->mask);
  if (bytes.size() < length) {
    return 0;
  }
  for (qsizetype next = 1; next < length; ++next) {
    const auto byte = static_cast<unsigned char>(bytes[next]);
    if (!isContinuation(byte)) {
      return 0;
    }
    point = (point << 6) | (byte & 0x3F);
  }
  const bool isSurrogate = point >= 0xD800 && point <= 0xDFFF;
  return point < least || point > 0x10FFFF || isSurrogate ? 0 : length;
}

bool isKeptByte(QChar unit) {
  return unit.unicode() >= kFirstKeptByte && unit.unicode() <= kLastKeptByte;
}

// Where Latin-1 has only controls, which show as boxes, the older systems that wrote Latin-1 names put quotes,
// dashes and a few letters; a byte that none of them used shows as the sign for a letter that cannot be read.
constexpr char16_t kUnreadable = 0xFFFD;
constexpr std::array<char16_t, 32> kLettersFrom0x80{
    0x20AC,      kUnreadable, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,       // 0x80
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, kUnreadable, 0x017D, kUnreadable,  // 0x88
    kUnreadable, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,       // 0x90
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, kUnreadable, 0x017E, 0x0178,       // 0x98
};

char16_t letterOfKeptByte(QChar unit) {
  const char16_t byte = unit.unicode() - kFirstKeptByte + 0x80;
  return byte < 0xA0 ? kLettersFrom0x80.at(byte - 0x80) : byte;
}

/// Valid UTF-8 as it is: Qt's own conversion drops a byte order mark at the start, and the name would lose it.
QString textOf(QByteArrayView utf8) {
  return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(utf8);
}

}  // namespace

QString fileNameFromBytes(QByteArrayView bytes) {
  QString name;
  name.reserve(bytes.size());
  qsizetype validFrom = 0;
  qsizetype at = 0;
  while (at < bytes.size()) {
    const qsizetype length = validSequenceAt(bytes.sliced(at));
    if (length > 0) {
      at += length;
      continue;
    }
    name += textOf(bytes.sliced(validFrom, at - validFrom));
    name += QChar(static_cast<char16_t>(kFirstKeptByte + (static_cast<unsigned char>(bytes[at]) - 0x80)));
    validFrom = ++at;
  }
  name += textOf(bytes.sliced(validFrom));
  return name;
}

QStringList argumentsFromBytes(int argc, const char* const* argv) {
  QStringList arguments;
  for (int index = 0; index < argc; ++index) {
    arguments.append(fileNameFromBytes(argv[index]));
  }
  return arguments;
}

QByteArray bytesOfFileName(QStringView name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype textFrom = 0;
  for (qsizetype at = 0; at < name.size(); ++at) {
    if (isKeptByte(name[at])) {
      bytes += name.sliced(textFrom, at - textFrom).toUtf8();
      bytes += static_cast<char>(name[at].unicode() - kFirstKeptByte + 0x80);
      textFrom = at + 1;
    }
  }
  bytes += name.sliced(textFrom).toUtf8();
  return bytes;
}

QString readableFileName(QStringView name) {
  QString readable = name.toString();
  for (QChar& unit : readable) {
    if (isKeptByte(unit)) {
      unit = QChar(letterOfKeptByte(unit));
    }
  }
  // It shows as nothing, and would put the name out of its order.
  readable.remove(QChar(kByteOrderMark));
  return readable;
}

bool hasKeptBytes(QStringView name) {
  return std::ranges::any_of(name, isKeptByte);
}

QString exactlyUnder(const QByteArray& folder, const QString& location) {
  const QString exact = QDir::cleanPath(fileNameFromBytes(folder));
  const QString asQtReadIt = QDir::cleanPath(QFile::decodeName(folder));
  if (folder.isEmpty() || exact == asQtReadIt) {
    return location;
  }
  const QString path = QDir::cleanPath(location);
  if (path == asQtReadIt) {
    return exact;
  }
  return path.startsWith(asQtReadIt + u'/') ? exact + path.sliced(asQtReadIt.size()) : location;
}

QString exactlyUnderHome(const QString& location) {
  return exactlyUnder(qgetenv("HOME"), location);
}

QString absoluteFileName(const QString& name) {
  if (QDir::isAbsolutePath(name)) {
    return QDir::cleanPath(name);
  }
  std::error_code error;
  const std::filesystem::path working = std::filesystem::current_path(error);
  return error ? QDir(name).absolutePath() : QDir::cleanPath(fileNameFromBytes(working.native()) + u'/' + name);
}

}  // namespace velora::platform
