#include "model/store/store_file.h"

#include "model/store/field.h"
#include "platform/text.h"

namespace velora::model {

namespace {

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
    definition += " DEFAULT " + QString::number(initial.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
  }
  return definition;
}

}  // namespace

StoreFile::StoreFile(const QString& path, const std::vector<EntityDescription>& model) : database_(path) {
  checkIntegrity();
  std::vector<std::string> migration;
  for (const EntityDescription& entity : model) {
    const Ref<Record> sample = entity.make();
    for (const Field* column : sample->columns_) {
      columnsByEntity_[entity.name].push_back(quotedName(column->name()));
    }
    std::ranges::move(migrationFor(entity.name, *sample), std::back_inserter(migration));
  }
  // An up-to-date file is not written, so it opens on a full disk too.
  if (migration.empty()) {
    return;
  }
  database_.transact([&] {
    for (const std::string& sql : migration) {
      database_.execute(sql);
    }
  });
}

void StoreFile::checkIntegrity() {
  SqliteStatement check = database_.prepare("PRAGMA quick_check(1)");
  if (check.step() && check.column(0).toText() != u"ok"_s) {
    throw SqliteError::damage(check.column(0).toText());
  }
}

std::vector<std::string> StoreFile::migrationFor(std::string_view entityName, const Record& sample) {
  const std::string table = quotedName(entityName);
  QStringList present;
  for (SqliteStatement info = database_.prepare("PRAGMA table_info(" + table + ")"); info.step();) {
    present << info.column(1).toText();
  }

  std::vector<std::string> migration;
  if (present.isEmpty()) {
    migration.push_back("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY)");
  }
  for (const Field* column : sample.columns_) {
    if (!present.contains(QLatin1StringView(column->name()), Qt::CaseInsensitive)) {
      migration.push_back("ALTER TABLE " + table + " ADD COLUMN " + columnDefinition(*column));
    }
  }
  return migration;
}

std::vector<ObjectID> StoreFile::readIDs(std::string_view entityName) {
  std::vector<ObjectID> ids;
  for (SqliteStatement select = database_.prepare("SELECT id FROM " + quotedName(entityName)); select.step();) {
    ids.push_back(select.column(0).toInt64());
  }
  return ids;
}

void StoreFile::readRows(std::string_view entityName,
                         const std::function<void(ObjectID, const platform::Array&)>& take) {
  const std::vector<std::string>& columns = columnsByEntity_.at(entityName);
  std::string sql = "SELECT id";
  for (const std::string& column : columns) {
    sql += ", " + column;
  }

  platform::Array row(columns.size());
  for (SqliteStatement select = database_.prepare(sql + " FROM " + quotedName(entityName)); select.step();) {
    for (size_t i = 0; i < row.size(); ++i) {
      row[i] = select.column(static_cast<int>(i) + 1);
    }
    take(select.column(0).toInt64(), row);
  }
}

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
  database_.transact([&] {
    for (const Ref<Record>& record : deleted) {
      SqliteStatement removal = database_.prepare("DELETE FROM " + quotedName(record->entityName_) + " WHERE id = ?");
      removal.bind(0, record->id_);
      removal.step();
    }
    std::map<std::string_view, SqliteStatement> upserts;
    for (const Ref<Record>& record : changed) {
      if (!upserts.contains(record->entityName_)) {
        upserts.emplace(record->entityName_, database_.prepare(upsertSql(record->entityName_)));
      }
      SqliteStatement& upsert = upserts.at(record->entityName_);
      int index = 0;
      upsert.bind(index, record->id_);
      for (const platform::Value& value : record->storedValues()) {
        upsert.bind(++index, value);
      }
      upsert.step();
    }
  });
}

}  // namespace velora::model
