/*
 * Wraps SQLite's C handles so that they free themselves and failures arrive as exceptions. The
 * result codes of opening, preparing, binding and stepping go through `check`, which throws a
 * `SqliteError` with the code and the connection's message. A statement is bound, then stepped
 * until it answers false, with its columns read between steps.
 */
#include "model/store/sqlite.h"

#include <sqlite3.h>

namespace velora::model {

namespace {

// Long enough to outlast a backup tool's read, short enough not to freeze the screen.
constexpr int kBusyTimeoutMs = 250;

// A row and the end of the rows are answers, not failures. The message is that of the connection's
// latest call, so this must run before another call replaces it.
void check(sqlite3* database, int code) {
  if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
    throw SqliteError{code, QString::fromUtf8(sqlite3_errmsg(database))};
  }
}

}  // namespace

SqliteError SqliteError::damage(QString message) {
  return {SQLITE_CORRUPT, std::move(message)};
}

bool SqliteError::isDamage() const {
  // The plain error is that of a statement which does not fit the file's tables.
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

bool SqliteError::isReadOnly() const {
  return code == SQLITE_READONLY;
}

bool SqliteError::isFull() const {
  return code == SQLITE_FULL;
}

SqliteStatement::SqliteStatement(sqlite3* database, const std::string& sql) : statement_(nullptr, sqlite3_finalize) {
  sqlite3_stmt* statement = nullptr;
  check(database, sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr));
  statement_.reset(statement);
}

void SqliteStatement::bind(int index, const platform::Value& value) {
  sqlite3_stmt* statement = statement_.get();
  // SQLite counts parameters from 1 but columns from 0, so only binding shifts the index: 0
  // becomes place 1.
  const int place = index + 1;
  int code = SQLITE_OK;
  if (value.isNull()) {
    code = sqlite3_bind_null(statement, place);
  } else if (value.isText()) {
    const QByteArray text = value.toText().toUtf8();
    // `SQLITE_TRANSIENT` makes SQLite copy the bytes, since `text` is gone before the statement
    // runs.
    code = sqlite3_bind_text64(statement, place, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else if (value.kind() == platform::Value::Kind::Real) {
    code = sqlite3_bind_double(statement, place, value.toDouble());
  } else {
    code = sqlite3_bind_int64(statement, place, value.toInt64());
  }
  check(sqlite3_db_handle(statement), code);
}

bool SqliteStatement::step() {
  const int code = sqlite3_step(statement_.get());
  check(sqlite3_db_handle(statement_.get()), code);
  if (code == SQLITE_DONE) {
    // SQLite refuses to bind a statement that is midway, so the reset is what allows the next
    // round of values.
    sqlite3_reset(statement_.get());
  }
  return code == SQLITE_ROW;
}

platform::Value SqliteStatement::column(int index) const {
  sqlite3_stmt* statement = statement_.get();
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, index);
    case SQLITE_TEXT: {
      // Fetched before the length, because this call may convert the text and so change its size
      // in bytes.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
      return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
    }
    default:
      return {};
  }
}

SqliteDatabase::SqliteDatabase(const QString& path) : database_(nullptr, sqlite3_close) {
  sqlite3* database = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &database, flags, nullptr);
  // SQLite usually hands out a handle even when opening fails. Owned before the check, it is
  // closed if that throws.
  database_.reset(database);
  check(database, code);
  sqlite3_busy_timeout(database, kBusyTimeoutMs);
  setCheckpointOnClose(false);
}

void SqliteDatabase::setCheckpointOnClose(bool enabled) {
  // The option is a negative one, so enabling the checkpoint passes 0.
  sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteDatabase::transact(const std::function<void()>& work) {
  // Takes the write lock at once, so a file locked by another connection fails here, before `work`
  // has begun.
  execute("BEGIN IMMEDIATE");
  try {
    work();
    execute("COMMIT");
  } catch (...) {
    // Fails harmlessly where SQLite has rolled back by itself.
    sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace velora::model
