#pragma once

#include <exception>
#include <map>
#include <span>
#include <thread>

#include "model/store/record.h"
#include "model/store/sqlite.h"

namespace velora::model {

/// Some rows of one entity, in the order of their ids.
struct RowPiece {
  std::string_view entityName;
  ObjectID firstID = 0;
  ObjectID lastID = 0;
  /// The rows' ids, and their values one after another, `width` to a row. Held so, a piece takes a few allocations
  /// rather than one for each row; thousands of small ones from threads side by side keep them waiting on each other.
  std::vector<ObjectID> ids;
  std::vector<platform::Value> values;
  size_t width = 0;

  std::span<const platform::Value> row(size_t index) const { return std::span(values).subspan(index * width, width); }
};

/// How records lie in the file: a table for each entity, with the column "id" and one for each attribute and to-one
/// relationship. Tables and columns of other versions are left alone. Throws `SqliteError`.
class StoreFile {
public:
  StoreFile(const QString& path, const std::vector<EntityDescription>& model);
  /// Waits for the reading, if any.
  ~StoreFile();

  /// In ascending order.
  std::vector<ObjectID> readIDs(std::string_view entityName);
  /// Starts reading the rows of these ids, and checking the file unless that was done before it was changed. A
  /// lifetime of runs takes a while to read, so it is read in pieces side by side, each thread with a connection of its
  /// own, while the caller goes on.
  void startReading(const std::vector<std::pair<std::string_view, std::vector<ObjectID>>>& idsByEntity);
  /// Waits for the check and throws the damage that it found.
  void waitForCheck();
  /// Reads on the calling thread the pieces that no reader has begun, then waits for the check and the rows: the
  /// entities in the order that `startReading` had them, each in the order of its ids.
  std::vector<RowPiece> takeRows();
  /// In one transaction.
  void write(const Refs<Record>& changed, const Refs<Record>& deleted);

private:
  /// The file is sound, so a log beside it may be folded into it.
  void markChecked();
  std::vector<std::string> migrationFor(std::string_view entityName, const Record& sample);
  std::string upsertSql(std::string_view entityName) const;
  void writeThrough(const Refs<Record>& changed, const Refs<Record>& deleted);
  /// Through `connection`, or else through one of its own.
  void readPieces(std::atomic<size_t>& next, std::exception_ptr& error, SqliteDatabase* connection = nullptr);

  QString path_;
  SqliteDatabase database_;
  /// Quoted.
  std::map<std::string_view, std::vector<std::string>> columnsByEntity_;
  bool isChecked_ = false;

  std::jthread checker_;
  std::exception_ptr checkError_;
  std::vector<std::jthread> readers_;
  std::vector<std::exception_ptr> readErrors_;
  std::vector<RowPiece> pieces_;
  std::unique_ptr<std::atomic<size_t>> nextPiece_;
};

}  // namespace velora::model
