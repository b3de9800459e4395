#pragma once

#include <map>

#include "model/store/record.h"
#include "model/store/sqlite.h"

namespace velora::model {

/// How records lie in the file: a table for each entity, with the column "id" and one for each attribute and to-one
/// relationship. Tables and columns of other versions are left alone. Throws `SqliteError`.
class StoreFile {
public:
  StoreFile(const QString& path, const std::vector<EntityDescription>& model);

  std::vector<ObjectID> readIDs(std::string_view entityName);
  void readRows(std::string_view entityName, const std::function<void(ObjectID, const platform::Array&)>& take);
  /// In one transaction.
  void write(const Refs<Record>& changed, const Refs<Record>& deleted);

private:
  void checkIntegrity();
  std::vector<std::string> migrationFor(std::string_view entityName, const Record& sample);
  std::string upsertSql(std::string_view entityName) const;

  SqliteDatabase database_;
  /// Quoted.
  std::map<std::string_view, std::vector<std::string>> columnsByEntity_;
};

}  // namespace velora::model
