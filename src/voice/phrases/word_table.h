#pragma once

#include <initializer_list>
#include <optional>
#include <utility>

#include <QHash>
#include <QStringList>

namespace velora::voice {

/// A phrase: sound tokens, each the name of one clip of the language pack.
using Words = QStringList;

/// Maps a token, a number or a phrase key to one or more tokens with single spaces between them.
class WordTable {
public:
  using Entries = std::initializer_list<std::pair<const char*, const char*>>;

  WordTable() = default;
  WordTable(Entries entries);

  /// A copy with these entries added or replaced.
  WordTable with(Entries entries) const;

  std::optional<QString> find(const QString& key) const;
  /// The entry of `word`, or `word` itself when it has none.
  QString replaced(const QString& word) const;
  /// Replaces each two neighbours that together are a key, such as "one hour", by that key's entry.
  void joinPairs(Words& words) const;

private:
  QHash<QString, QString> entries_;
};

}  // namespace velora::voice
