#pragma once

#include "platform/shared.h"
#include "platform/timer.h"
#include "platform/value.h"

namespace velora::platform {

/// `inline constexpr DefaultsKey kUDDistanceUnits{"kUDDistanceUnits"};`
struct DefaultsKey {
  const char* text;

  operator QString() const { return QString::fromLatin1(text); }
};

/// The user's settings: stored values over registered defaults. Changes reach the disk within a second. Main thread
/// only, and no place for secrets: those go to the `SecretStore`.
class UserDefaults : public Shared<UserDefaults> {
public:
  explicit UserDefaults(QString path);
  ~UserDefaults();

  static UserDefaults& standard() { return shared(); }

  /// Adds values for the keys that have none stored. They stay in memory.
  void registerDefaults(const Dictionary& defaults);

  /// Null when the key is neither stored nor registered.
  Value value(const QString& key) const;
  bool boolean(const QString& key) const { return value(key).toBool(); }
  int integer(const QString& key) const { return value(key).toInt(); }
  double real(const QString& key) const { return value(key).toDouble(); }
  QString text(const QString& key) const { return value(key).toText(); }
  std::optional<Date> date(const QString& key) const { return value(key).toDate(); }

  /// Null removes the stored value.
  void set(const QString& key, const Value& value);
  void remove(const QString& key) { set(key, {}); }

  /// Everything that is stored, without the registered defaults.
  const Dictionary& storedValues() const { return stored_; }

  /// Writes the changes now. Answers whether the disk holds them.
  bool synchronize();

  /// What to tell the user when the file could not be read; otherwise empty.
  const QString& loadProblem() const { return loadProblem_; }

private:
  void load();

  QString path_;
  Dictionary stored_;
  Dictionary registered_;
  QString loadProblem_;
  bool changed_ = false;
  bool mayWrite_ = true;
  Timer saveTimer_;
};

}  // namespace velora::platform
