/*
 * Turns the log's entries into one line of text per phrase, even where the clips of several
 * phrases were played in turn.
 */
#include "platform/audio/clip_log.h"

#include <map>

#include <QFileInfo>

namespace velora::platform {

QStringList ClipLog::phrasesSince(size_t firstEntry) const {
  QStringList phrases;
  std::map<PhraseId, qsizetype> indexOfPhrase;
  for (size_t i = firstEntry; i < entries_.size(); ++i) {
    const QString token = QFileInfo(entries_[i].path).completeBaseName();
    // `phrases.size()` is the index that the new phrase is about to get. Clips a, b, c of phrases
    // 1, 2, 1 give "a c" and "b".
    const auto [known, isNew] = indexOfPhrase.try_emplace(entries_[i].phrase, phrases.size());
    if (isNew) {
      phrases.append(token);
    } else {
      phrases[known->second] += u' ' + token;
    }
  }
  return phrases;
}

}  // namespace velora::platform
