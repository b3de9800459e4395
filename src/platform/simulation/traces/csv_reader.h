#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

namespace velora::platform {

/// Walks a table of numbers whose first line names the columns. Every failure is a `TraceError` with its line.
class CsvReader {
public:
  /// `file` is only named in errors.
  CsvReader(QString file, QByteArray text);

  std::optional<qsizetype> findColumn(const char* name) const;
  qsizetype column(const char* name) const;

  /// Moves to the next line that is not blank; false at the end.
  bool nextRow();
  qint64 line() const { return line_; }

  /// A finite number.
  double number(qsizetype column) const;
  /// A finite number, or NaN when there is no such column, or the cell is empty or says "nan": recorders write that
  /// for what they did not measure.
  double optionalNumber(std::optional<qsizetype> column) const;

  [[noreturn]] void fail(const QString& problem) const;

private:
  /// NaN where the cell says "nan"; anything else that is not a finite number fails.
  double parsed(qsizetype column) const;
  QString nameOf(qsizetype column) const { return QString::fromUtf8(header_[column]); }
  bool readLine();

  QString file_;
  QByteArray text_;
  qsizetype offset_ = 0;
  qint64 line_ = 0;
  QList<QByteArray> header_;
  QList<QByteArray> cells_;
};

}  // namespace velora::platform
