/*
 * Builds the body in one pass over the fields, keeping their order. Each part is a delimiter line,
 * its headers, an empty line and the raw bytes.
 */
#include "net/http/multipart.h"

namespace velora::net {
namespace {

/// Escaped as browsers do, so that a name cannot end its header.
QByteArray quoted(const QString& name) {
  return '"' + name.toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A") + '"';
}

}  // namespace

QByteArray multipartBody(const std::vector<FormField>& fields, const QByteArray& boundary) {
  QByteArray body;
  for (const FormField& field : fields) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(field.key);
    if (field.fileName) {
      body += "; filename=" + quoted(*field.fileName);
    }
    if (!field.contentType.isEmpty()) {
      body += "\r\nContent-Type: " + field.contentType;
    }
    body += "\r\n\r\n" + field.data + "\r\n";
  }
  // With no fields this closing line is the whole body, so boundary X gives --X--.
  return body + "--" + boundary + "--\r\n";
}

}  // namespace velora::net
