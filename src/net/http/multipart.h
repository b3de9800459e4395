#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace velora::net {

struct FormField {
  QString key;
  QByteArray data;
  std::optional<QString> fileName;
  /// Empty for none.
  QByteArray contentType;
};

/// The fields as multipart/form-data. None of them may hold the boundary.
QByteArray multipartBody(const std::vector<FormField>& fields, const QByteArray& boundary);

}  // namespace velora::net
