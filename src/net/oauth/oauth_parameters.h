#pragma once

#include <QList>
#include <QString>

namespace velora::net {

class HTTPRequest;

struct OAuthRequestParameter {
  /// These escape what may not stand in an address, and what would change the meaning of a form: "&", "=" and "+".
  QString URLEncodedName() const;
  QString URLEncodedValue() const;
  QString URLEncodedNameValuePair() const { return URLEncodedName() + u'=' + URLEncodedValue(); }

  bool operator==(const OAuthRequestParameter&) const = default;

  QString name;
  QString value;
};

using OAuthParameters = QList<OAuthRequestParameter>;

/// The decoded pairs of a query or a form, in their order. A piece without "=" is a name with an empty value.
OAuthParameters decodeParameters(const QString& text);

/// Those of the query for GET and DELETE, and those of the body for the other methods.
OAuthParameters parametersOf(const HTTPRequest& request);
void setParametersOf(HTTPRequest& request, const OAuthParameters& parameters);

}  // namespace velora::net
