#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velora::model {

/// Thrown by everything in this file, and caught within the store.
struct SqliteError {
  static SqliteError damage(QString message);

  /// Whether the fault lies in what the file holds, rather than in a lock, the disk or access rights.
  bool isDamage() const;
  /// The file, its folder or its disk may not be written. A connection opened so stays so, though that has changed.
  bool isReadOnly() const;
  bool isFull() const;

  int code = 0;
  QString message;
};

class SqliteStatement {
public:
  SqliteStatement(sqlite3* database, const std::string& sql);

  /// Counted from 0. Takes null, numbers and texts.
  void bind(int index, const platform::Value& value);
  /// Answers whether there is a row to read; when there is none the statement is ready to run again.
  bool step();
  platform::Value column(int index) const;

private:
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
};

class SqliteDatabase {
public:
  explicit SqliteDatabase(const QString& path);

  SqliteStatement prepare(const std::string& sql) { return {database_.get(), sql}; }
  void execute(const std::string& sql) { prepare(sql).step(); }
  /// Rolls back when `work` or the commit throws.
  void transact(const std::function<void()>& work);
  /// Whether the last connection to close folds a write-ahead log into the file and deletes the log. Not at first, so
  /// that a file that is found damaged stays as it was, beside its log.
  void setCheckpointOnClose(bool enabled);

private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace velora::model
