/*
 * Gathers form fields and turns them into a body and its content type when the request starts, as
 * URL-encoded pairs or, if a field has a file name, as multipart.
 */
#include "net/http/form_data_request.h"

#include "platform/random_source.h"

namespace velora::net {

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

void FormDataRequest::setField(FormField field) {
  // A replaced field moves to the end: setting a, b and a again sends b, then a.
  std::erase_if(fields_, [&](const FormField& earlier) { return earlier.key == field.key; });
  fields_.push_back(std::move(field));
}

void FormDataRequest::prepare() {
  if (fields_.empty()) {
    return;
  }
  if (std::ranges::none_of(fields_, [](const FormField& field) { return field.fileName.has_value(); })) {
    addRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    setPostBody(urlEncodedBody());
    return;
  }
  // Sixteen random bytes make 32 hex digits, which are all but certain not to occur in a field's
  // data.
  const QByteArray boundary = platform::RandomSource::shared().bytes(16).toHex();
  addRequestHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  setPostBody(multipartBody(fields_, boundary));
}

QByteArray FormDataRequest::urlEncodedBody() const {
  QByteArrayList pairs;
  for (const FormField& field : fields_) {
    // A space becomes "%20", and "&" is escaped too: key "a b" with value "1&2" gives
    // "a%20b=1%262".
    pairs << QUrl::toPercentEncoding(field.key) + '=' + field.data.toPercentEncoding();
  }
  return pairs.join('&');
}

}  // namespace velora::net
