#pragma once

#include <vector>

#include <QStringList>

namespace velora::platform {

/// Marks clips that belong together.
enum class PhraseId : quint64 {};

/// What has been played, so that tests and the driver can hear it.
class ClipLog {
public:
  struct Entry {
    QString path;
    PhraseId phrase{};
  };

  /// Give it to each clip of one phrase with `ClipPlayer::setPhrase`.
  PhraseId newPhrase() { return PhraseId{++phraseCount_}; }

  void record(const QString& path, PhraseId phrase) { entries_.push_back({path, phrase}); }
  /// One for each time a clip began to play, oldest first.
  const std::vector<Entry>& entries() const { return entries_; }

  /// The phrases in the entries from `firstEntry` on, in the order in which they began. Each is the names of its
  /// clips, without folder or extension, joined by spaces. Keep `entries().size()` to ask for what is new next time.
  QStringList phrasesSince(size_t firstEntry = 0) const;

private:
  std::vector<Entry> entries_;
  quint64 phraseCount_ = 0;
};

}  // namespace velora::platform
