#include "net/http/form_data_request.h"

#include "platform/random_source.h"

namespace velora::net {
namespace {

/// Escaped as browsers do, so that a name cannot end its header.
QByteArray quoted(const QString& name) {
  return '"' + name.toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A") + '"';
}

}  // namespace

FormDataRequest::FormDataRequest(QString url) : HTTPRequest(std::move(url)) {
  setRequestMethod("POST");
}

void FormDataRequest::setPostValue(const QString& value, const QString& key) {
  setField({key, value.toUtf8()});
}

void FormDataRequest::setData(const QByteArray& data, const QString& fileName, const QByteArray& contentType,
                              const QString& key) {
  setField({key, data, fileName, contentType});
}

void FormDataRequest::setField(Field field) {
  std::erase_if(fields_, [&](const Field& earlier) { return earlier.key == field.key; });
  fields_.push_back(std::move(field));
}

void FormDataRequest::prepare() {
  if (fields_.empty()) {
    return;
  }
  if (std::ranges::none_of(fields_, [](const Field& field) { return field.fileName.has_value(); })) {
    addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    setPostBody(urlEncodedBody());
    return;
  }
  const QByteArray boundary = platform::RandomSource::shared().bytes(16).toHex();
  addRequestHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  setPostBody(multipartBody(boundary));
}

QByteArray FormDataRequest::urlEncodedBody() const {
  QByteArrayList pairs;
  for (const Field& field : fields_) {
    pairs << QUrl::toPercentEncoding(field.key) + '=' + field.data.toPercentEncoding();
  }
  return pairs.join('&');
}

QByteArray FormDataRequest::multipartBody(const QByteArray& boundary) const {
  QByteArray body;
  for (const Field& field : fields_) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(field.key);
    if (field.fileName) {
      body += "; filename=" + quoted(*field.fileName) + "\r\nContent-Type: " + field.contentType;
    }
    body += "\r\n\r\n" + field.data + "\r\n";
  }
  return body + "--" + boundary + "--\r\n";
}

}  // namespace velora::net
