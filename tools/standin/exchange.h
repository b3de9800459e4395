#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace velora::standin {

using Headers = QList<std::pair<QByteArray, QByteArray>>;
using Parameters = QMap<QString, QString>;

/// Decodes a query or a form body.
Parameters parseUrlEncoded(const QByteArray& text);

struct Request {
  QByteArray method;
  /// The path and query of the request line, byte for byte.
  QByteArray target;
  Headers headers;
  QByteArray body;

  /// The first segment of the path, which names the service.
  QString service() const;
  /// The decoded path after that segment, from its slash on.
  QString path() const;
  QByteArray rawQuery() const;
  Parameters query() const { return parseUrlEncoded(rawQuery()); }
  /// The fields and files of a URL-encoded or multipart body.
  QMap<QString, QByteArray> form() const;
  /// From the form, or else the query.
  QString parameter(const QString& name) const;
  QByteArray header(const QByteArray& name) const;
};

struct Response {
  int status = 200;
  QByteArray contentType = "text/plain; charset=utf-8";
  QByteArray body;
  Headers headers;

  static Response text(int status, const QByteArray& body) { return {.status = status, .body = body}; }
  static Response notFound() { return text(404, "Not found"); }
  static Response redirect(const QByteArray& location) { return {.status = 302, .headers = {{"Location", location}}}; }
};

/// One outside service, reached under its name as `platform::serviceAddress` has it.
class Service {
public:
  virtual ~Service() = default;

  virtual Response handle(const Request& request) = 0;
};

}  // namespace velora::standin
