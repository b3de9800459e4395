/*
 * Keeps records in a SQLite file: opening it adds what the model lacks, reading is spread over
 * threads, and writing happens in one transaction. `startReading` cuts sorted id lists into
 * pieces, which the threads claim through a shared counter; `takeRows` helps with the rest, joins
 * the threads and hands the rows over. A migration checks the file before writing to it; otherwise
 * a thread checks it beside the readers. `database_` is used on the calling thread only, and the
 * other threads open connections of their own.
 */
#include "model/store/store_file.h"

#include <atomic>

#include "model/store/field.h"
#include "platform/text.h"

namespace velora::model {

namespace {

// Pieces small enough to share out evenly, large enough that a thread's connection is worth opening.
constexpr size_t kRowsPerPiece = 500;
constexpr size_t kMostReaders = 3;

// Backticks, because SQLite takes an unknown name in double quotes for a text.
std::string quotedName(std::string_view name) {
  return '`' + std::string(name) + '`';
}

std::string columnDefinition(const Field& field) {
  const ColumnType type = field.columnType();
  std::string definition = quotedName(field.name());
  definition += type == ColumnType::Text ? " TEXT" : type == ColumnType::Real ? " REAL" : " INTEGER";
  // Rows from before the column get the number that a new record starts with.
  if (const platform::Value initial = field.storedValue(); initial.isNumber()) {
    // The shortest digits that read back as the same number, so 0.1 gives " DEFAULT 0.1". Without
    // a numeric initial value there is no default, and older rows hold null.
    definition += " DEFAULT " + QString::number(initial.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
  }
  return definition;
}

void checkIntegrity(SqliteDatabase& database) {
  SqliteStatement check = database.prepare("PRAGMA quick_check(1)");
  if (check.step() && check.column(0).toText() != u"ok"_s) {
    throw SqliteError::damage(check.column(0).toText());
  }
}

void joinAll(std::span<std::jthread> threads) {
  for (std::jthread& thread : threads) {
    // A thread that was never started or is already joined is passed over, since joining it would
    // throw.
    if (thread.joinable()) {
      thread.join();
    }
  }
}

}  // namespace

StoreFile::StoreFile(const QString& path, const std::vector<EntityDescription>& model) : path_(path), database_(path) {
  std::vector<std::string> migration;
  for (const EntityDescription& entity : model) {
    const Ref<Record> sample = entity.make();
    for (const Field* column : sample->columns_) {
      // This order is used for both reading and writing, so `storedValues` has to give its values
      // in the order of `columns_`.
      columnsByEntity_[entity.name].push_back(quotedName(column->name()));
    }
    std::ranges::move(migrationFor(entity.name, *sample), std::back_inserter(migration));
  }
  // An up-to-date file is not written, so it opens on a full disk too; it is checked while it is read.
  if (migration.empty()) {
    return;
  }
  // A damaged file must not be changed.
  checkIntegrity(database_);
  markChecked();
  database_.transact([&] {
    for (const std::string& sql : migration) {
      database_.execute(sql);
    }
  });
}

StoreFile::~StoreFile() {
  // The threads use members declared after them, which are destroyed before them, so both joins
  // must come first.
  joinAll(std::span(&checker_, 1));
  joinAll(readers_);
}

std::vector<std::string> StoreFile::migrationFor(std::string_view entityName, const Record& sample) {
  const std::string table = quotedName(entityName);
  QStringList present;
  // A table that does not exist gives no rows rather than an error, which is how a missing one is
  // recognised below. Column 1 holds the name.
  for (SqliteStatement info = database_.prepare("PRAGMA table_info(" + table + ")"); info.step();) {
    present << info.column(1).toText();
  }

  std::vector<std::string> migration;
  if (present.isEmpty()) {
    // Only the id is created here; the loop below adds the other columns, just as it does for an
    // older table.
    migration.push_back("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY)");
  }
  for (const Field* column : sample.columns_) {
    // SQLite compares column names without case, so adding "Name" beside "name" would fail.
    if (!present.contains(QLatin1StringView(column->name()), Qt::CaseInsensitive)) {
      migration.push_back("ALTER TABLE " + table + " ADD COLUMN " + columnDefinition(*column));
    }
  }
  return migration;
}

std::vector<ObjectID> StoreFile::readIDs(std::string_view entityName) {
  std::vector<ObjectID> ids;
  for (SqliteStatement select = database_.prepare("SELECT id FROM " + quotedName(entityName) + " ORDER BY id");
       select.step();) {
    ids.push_back(select.column(0).toInt64());
  }
  return ids;
}

void StoreFile::startReading(const std::vector<std::pair<std::string_view, std::vector<ObjectID>>>& idsByEntity) {
  // Earlier readers hold references into `pieces_` and `readErrors_`, which are about to be
  // refilled.
  joinAll(readers_);
  pieces_.clear();
  for (const auto& [entityName, ids] : idsByEntity) {
    for (size_t first = 0; first < ids.size(); first += kRowsPerPiece) {
      // The last index is inclusive: 1200 ids make the pieces 0–499, 500–999 and 1000–1199. An
      // entity without ids makes none.
      const size_t last = std::min(first + kRowsPerPiece, ids.size()) - 1;
      pieces_.push_back({.entityName = entityName, .firstID = ids[first], .lastID = ids[last]});
    }
  }
  if (!isChecked_) {
    checker_ = std::jthread([this] {
      try {
        SqliteDatabase database(path_);
        checkIntegrity(database);
      } catch (...) {
        // An exception that left the thread would end the program. It is kept here and read only
        // after the join.
        checkError_ = std::current_exception();
      }
    });
  }
  nextPiece_ = std::make_unique<std::atomic<size_t>>(0);
  // Sized before the first thread starts, since each reader keeps a reference to its place. Two
  // pieces get two readers, and no pieces get none.
  readErrors_.assign(std::min(kMostReaders, pieces_.size()), nullptr);
  for (std::exception_ptr& error : readErrors_) {
    readers_.emplace_back([this, &error] { readPieces(*nextPiece_, error); });
  }
}

void StoreFile::readPieces(std::atomic<size_t>& next, std::exception_ptr& error, SqliteDatabase* connection) {
  try {
    std::optional<SqliteDatabase> own;
    SqliteDatabase& database = connection != nullptr ? *connection : own.emplace(path_);
    // The atomic increment gives each index to one thread, so a piece is filled without a lock.
    // `pieces_` must not change size meanwhile.
    for (size_t index = next++; index < pieces_.size(); index = next++) {
      RowPiece& piece = pieces_[index];
      const std::vector<std::string>& columns = columnsByEntity_.at(piece.entityName);
      std::string sql = "SELECT id";
      for (const std::string& column : columns) {
        sql += ", " + column;
      }
      SqliteStatement select =
          database.prepare(sql + " FROM " + quotedName(piece.entityName) + " WHERE id BETWEEN ? AND ? ORDER BY id");
      select.bind(0, piece.firstID);
      select.bind(1, piece.lastID);
      piece.width = columns.size();
      piece.ids.reserve(kRowsPerPiece);
      piece.values.reserve(kRowsPerPiece * piece.width);
      while (select.step()) {
        piece.ids.push_back(select.column(0).toInt64());
        for (size_t i = 0; i < piece.width; ++i) {
          // Column 0 is the id, so values start at column 1. With a width of 2, the second row's
          // values lie at 2 and 3.
          piece.values.push_back(select.column(static_cast<int>(i) + 1));
        }
      }
    }
  } catch (...) {
    error = std::current_exception();
  }
}

void StoreFile::waitForCheck() {
  joinAll(std::span(&checker_, 1));
  if (const std::exception_ptr error = std::exchange(checkError_, nullptr)) {
    std::rethrow_exception(error);
  }
  markChecked();
}

void StoreFile::markChecked() {
  isChecked_ = true;
  database_.setCheckpointOnClose(true);
}

std::vector<RowPiece> StoreFile::takeRows() {
  // The caller would otherwise only wait, while the last pieces are still to be begun.
  std::exception_ptr ownError;
  // This only looks at the counter. If a reader takes the last piece in between, `readPieces`
  // finds nothing left and returns.
  if (nextPiece_ && *nextPiece_ < pieces_.size()) {
    readPieces(*nextPiece_, ownError, &database_);
  }
  // Comes before the readers' errors are looked at, so damage found by the check is what the
  // caller hears of first.
  waitForCheck();
  joinAll(readers_);
  readers_.clear();
  // The readers hold on to their places in the list until they are joined.
  readErrors_.push_back(ownError);
  for (const std::exception_ptr& error : readErrors_) {
    if (error) {
      std::rethrow_exception(error);
    }
  }
  return std::exchange(pieces_, {});
}

// For columns `a` and `b` the places are "?, ?, ?" and the updates "`a` = excluded.`a`, `b` =
// excluded.`b`". Updating the row in place, rather than replacing it, keeps what it holds in
// columns this model does not know.
std::string StoreFile::upsertSql(std::string_view entityName) const {
  std::string names = "id";
  std::string places = "?";
  std::string updates;
  for (const std::string& column : columnsByEntity_.at(entityName)) {
    names += ", " + column;
    places += ", ?";
    updates += (updates.empty() ? "" : ", ") + column + " = excluded." + column;
  }
  return "INSERT INTO " + quotedName(entityName) + " (" + names + ") VALUES (" + places +
         ") ON CONFLICT (id) DO UPDATE SET " + updates;
}

void StoreFile::write(const Refs<Record>& changed, const Refs<Record>& deleted) {
  try {
    writeThrough(changed, deleted);
  } catch (const SqliteError& error) {
    if (!error.isReadOnly()) {
      throw;
    }
    // The file may have been made writable since this connection opened it, which SQLite would not notice.
    database_ = SqliteDatabase(path_);
    database_.setCheckpointOnClose(true);
    // The failed attempt was rolled back, so everything is written again from the start. A second
    // failure goes to the caller.
    writeThrough(changed, deleted);
  }
}

void StoreFile::writeThrough(const Refs<Record>& changed, const Refs<Record>& deleted) {
  database_.transact([&] {
    // Deletions go first, so a record in both lists ends up stored.
    for (const Ref<Record>& record : deleted) {
      SqliteStatement removal = database_.prepare("DELETE FROM " + quotedName(record->entityName_) + " WHERE id = ?");
      removal.bind(0, record->id_);
      removal.step();
    }
    std::map<std::string_view, SqliteStatement> upserts;
    for (const Ref<Record>& record : changed) {
      // Each entity's statement is prepared once and reused for all its records.
      if (!upserts.contains(record->entityName_)) {
        upserts.emplace(record->entityName_, database_.prepare(upsertSql(record->entityName_)));
      }
      SqliteStatement& upsert = upserts.at(record->entityName_);
      int index = 0;
      upsert.bind(index, record->id_);
      for (const platform::Value& value : record->storedValues()) {
        // Place 0 went to the id, so the values follow from 1, as in `upsertSql`.
        upsert.bind(++index, value);
      }
      // An upsert gives no row, so this step also resets the statement for the next record.
      upsert.step();
    }
  });
}

}  // namespace velora::model
