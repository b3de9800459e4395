/*
 * Cuts a text into lines and comma-separated cells, and turns cells into numbers only when asked.
 * The constructor and `nextRow` both go through `readLine`, which overwrites the current cells, so
 * the number getters read whichever row was loaded last. Until the first `nextRow`, that is the
 * header itself.
 */
#include "platform/simulation/traces/csv_reader.h"

#include <charconv>
#include <cmath>

#include "platform/simulation/traces/trace_reader.h"
#include "platform/text.h"

namespace velora::platform {

CsvReader::CsvReader(QString file, QByteArray text) : file_(std::move(file)), text_(std::move(text)) {
  if (!readLine()) {
    throw TraceError(file_, 0, u"the file is empty"_s);
  }
  for (const QByteArray& name : cells_) {
    header_.append(name.trimmed().toLower());
  }
}

// Header names were trimmed and lower-cased, so `name` must be in lower case to match. Of
// duplicate columns the first is found.
std::optional<qsizetype> CsvReader::findColumn(const char* name) const {
  const qsizetype index = header_.indexOf(name);
  return index < 0 ? std::nullopt : std::optional(index);
}

qsizetype CsvReader::column(const char* name) const {
  const auto index = findColumn(name);
  if (!index) {
    fail(u"the header names no column \"%1\""_s.arg(QLatin1String(name)));
  }
  return *index;
}

bool CsvReader::nextRow() {
  if (!readLine()) {
    return false;
  }
  // Equal counts make every index from `findColumn` valid for this row. A trailing comma counts as
  // one more, empty cell.
  if (cells_.size() != header_.size()) {
    fail(u"expected %1 values, found %2"_s.arg(header_.size()).arg(cells_.size()));
  }
  return true;
}

double CsvReader::number(qsizetype column) const {
  if (cells_[column].trimmed().isEmpty()) {
    fail(u"\"%1\" has no value"_s.arg(nameOf(column)));
  }
  const double value = parsed(column);
  if (std::isnan(value)) {
    fail(u"\"%1\" is not a number"_s.arg(nameOf(column)));
  }
  return value;
}

double CsvReader::optionalNumber(std::optional<qsizetype> column) const {
  if (!column || cells_[*column].trimmed().isEmpty()) {
    return NAN;
  }
  return parsed(*column);
}

double CsvReader::parsed(qsizetype column) const {
  const QByteArray cell = cells_[column].trimmed();
  double value = 0;
  // Takes no notice of the locale, and accepts "nan" and "inf" as well. It stops at the first
  // character that does not fit, so "12abc" leaves `end` at the "a" and fails below, while "1e999"
  // is consumed whole and reported as out of range.
  const auto [end, error] = std::from_chars(cell.begin(), cell.end(), value);
  if (error == std::errc::result_out_of_range && end == cell.end()) {
    fail(u"\"%1\" is out of range"_s.arg(nameOf(column)));
  }
  if (error != std::errc() || end != cell.end()) {
    fail(u"\"%1\" is not a number"_s.arg(nameOf(column)));
  }
  if (std::isinf(value)) {
    fail(u"\"%1\" is infinite"_s.arg(nameOf(column)));
  }
  return value;
}

void CsvReader::fail(const QString& problem) const {
  throw TraceError(file_, line_, problem);
}

bool CsvReader::readLine() {
  while (offset_ < text_.size()) {
    const qsizetype lineBreak = text_.indexOf('\n', offset_);
    const qsizetype end = lineBreak < 0 ? text_.size() : lineBreak;
    const QByteArray line = text_.sliced(offset_, end - offset_).trimmed();
    // Steps over the line break. Blank lines are counted too, so that errors name the line an
    // editor shows.
    offset_ = end + 1;
    ++line_;
    if (!line.isEmpty()) {
      cells_ = line.split(',');
      return true;
    }
  }
  return false;
}

}  // namespace velora::platform
