#pragma once

#include "net/http/http_request.h"

namespace velora::net {

/// Posts a form: URL-encoded, or as multipart once it has a file. A body given by `setPostBody` is sent as it is.
class FormDataRequest : public HTTPRequest {
public:
  explicit FormDataRequest(QString url);

  /// Each replaces an earlier field of the same key.
  void setPostValue(const QString& value, const QString& key);
  void setData(const QByteArray& data, const QString& fileName, const QByteArray& contentType, const QString& key);

private:
  struct Field {
    QString key;
    QByteArray data;
    std::optional<QString> fileName;
    QByteArray contentType;
  };

  void prepare() override;
  void setField(Field field);
  QByteArray urlEncodedBody() const;
  QByteArray multipartBody(const QByteArray& boundary) const;

  std::vector<Field> fields_;
};

}  // namespace velora::net
