#pragma once

#include "net/http/http_request.h"
#include "net/http/multipart.h"

namespace velora::net {

/// Posts a form: URL-encoded, or as multipart once it has a file. A body given by `setPostBody` is sent as it is.
class FormDataRequest : public HTTPRequest {
public:
  explicit FormDataRequest(QString url);

  /// Each replaces an earlier field of the same key.
  void setPostValue(const QString& value, const QString& key);
  void setData(const QByteArray& data, const QString& fileName, const QByteArray& contentType, const QString& key);

private:
  void prepare() override;
  void setField(FormField field);
  QByteArray urlEncodedBody() const;

  std::vector<FormField> fields_;
};

}  // namespace velora::net
