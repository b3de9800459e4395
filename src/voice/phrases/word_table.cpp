/*
 * Keeps phrase entries in a hash and swaps tokens for them, singly or as neighbouring pairs.
 */
#include "voice/phrases/word_table.h"

namespace velora::voice {

WordTable::WordTable(Entries entries) {
  for (const auto& [key, tokens] : entries) {
    entries_.insert(QString::fromLatin1(key), QString::fromLatin1(tokens));
  }
}

WordTable WordTable::with(Entries entries) const {
  WordTable result = *this;
  result.entries_.insert(WordTable(entries).entries_);
  return result;
}

std::optional<QString> WordTable::find(const QString& key) const {
  const auto entry = entries_.constFind(key);
  return entry == entries_.cend() ? std::nullopt : std::optional(*entry);
}

QString WordTable::replaced(const QString& word) const {
  return entries_.value(word, word);
}

void WordTable::joinPairs(Words& words) const {
  // A joined entry is not tried again with the word after it: once "one hour" has merged at index
  // 0, the scan goes on at 1.
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    if (const auto compound = find(words[i] + u' ' + words[i + 1])) {
      words[i] = *compound;
      words.removeAt(i + 1);
    }
  }
}

}  // namespace velora::voice
