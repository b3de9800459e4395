#pragma once

#include "net/http/http_request.h"

namespace velora::net {

struct S3Keys {
  QString accessKey;
  QString secretAccessKey;
};

/// A GET (or HEAD) of one object in the "storage" service, signed when it is started.
class S3ObjectRequest : public HTTPRequest {
public:
  S3ObjectRequest(const QString& bucket, const QString& key, S3Keys keys);

private:
  void prepare() override;

  QByteArray resource_;
  S3Keys keys_;
};

}  // namespace velora::net
