/*
 * Turns reply texts, ready data and local failures into one SocialResponse, so callers test a
 * single error code wherever the outcome arose. Reply texts are tried as JSON and then scanned as
 * XML, while local errors get a text made up in the format the call asked for. Each way of
 * building a response also records its text in the trace.
 */
#include "services/social_login/social_response.h"

#include "net/json/json.h"
#include "platform/text.h"

namespace velora::social_login {
namespace {

const QString kJson = u"json"_s;
const QString kXmlError =
    uR"(<?xml version="1.0" encoding="utf-8"?><%1Response xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    uR"(xsi:schemaLocation="urn:social-login:api schema.xsd" xmlns="urn:social-login:api">)"
    uR"(<errorCode>%2</errorCode><errorMessage>%3</errorMessage></%1Response>)"_s;

// Gives an empty text when a marker is missing or nothing lies between them. In
// "<errorCode>403002</errorCode>" the start marker has 11 characters, so from is 11, to is 17 and
// the six digits are returned.
QString getStringBetween(const QString& text, const QString& start, const QString& end) {
  const qsizetype startAt = text.indexOf(start);
  const qsizetype from = startAt + start.size();
  const qsizetype to = text.indexOf(end);
  return startAt < 0 || to <= from ? QString() : text.sliced(from, to - from);
}

QString getErrorResponseText(int code, const QString& message, const QString& format, const QString& method) {
  if (format.isEmpty() || format == kJson) {
    // Both arguments go into one arg() call, so a "%1" or "%2" inside the message is not taken for
    // a placeholder.
    return u"{errorCode:%1,errorMessage:%2}"_s.arg(QString::number(code),
                                                   QString::fromUtf8(net::jsonFragment(message)));
  }
  return kXmlError.arg(method, QString::number(code), message.toHtmlEscaped());
}

}  // namespace

SocialResponse SocialResponse::withResponseText(const QString& text, SocialLogger trace) {
  SocialResponse response{.responseText = text, .trace = std::move(trace)};
  response.trace.addKey(u"response"_s, text);
  // Stays false for a text that starts with a brace but is no JSON dictionary, for XML without an
  // error code and for a code that is not an integer. All of these end as kUnspecifiedError.
  bool isReadable = false;
  if (const auto data = SocialObject::objectWithJSONString(text)) {
    response.data = *data;
    // A JSON reply without an error code counts as a success, because the fallback "0" converts.
    // XML has no such fallback and must state its 0.
    response.errorCode = data->getString(u"errorCode"_s, u"0"_s).toInt(&isReadable);
    response.errorMessage = data->getString(u"errorMessage"_s, {});
  } else if (!text.startsWith(u'{')) {
    response.errorCode = getStringBetween(text, u"<errorCode>"_s, u"</errorCode>"_s).toInt(&isReadable);
    response.errorMessage = getStringBetween(text, u"<errorMessage>"_s, u"</errorMessage>"_s);
  }
  if (!isReadable) {
    response.errorCode = kUnspecifiedError;
    response.errorMessage = getErrorMessage(kUnspecifiedError);
  }
  return response;
}

SocialResponse SocialResponse::withResponseData(SocialObject data, SocialLogger trace) {
  // The trace takes the JSON before the data is moved away. The error code keeps its default of 0,
  // so this response counts as succeeded.
  trace.addKey(u"response"_s, data.stringValue());
  return {.data = std::move(data), .trace = std::move(trace)};
}

SocialResponse SocialResponse::withError(int code, const QString& format, const QString& method, SocialLogger trace,
                                         const QString& message) {
  const QString errorMessage = message.isEmpty() ? getErrorMessage(code) : message;
  const QString text = getErrorResponseText(code, errorMessage, format, method);
  trace.addKey(u"apiMethod"_s, method);
  trace.addKey(u"response"_s, text);
  return {.errorCode = code, .errorMessage = errorMessage, .responseText = text, .trace = std::move(trace)};
}

QString SocialResponse::getErrorMessage(int code) {
  // Codes not listed, kRequestExpired among them, get the general text.
  switch (code) {
    case kCanceledByUser:
      return u"Canceled by user"_s;
    case kMissingParameter:
      return u"Required parameter is missing"_s;
    case kInvalidSession:
      return u"Invalid or missing session"_s;
    case kNoConnection:
      return u"No Internet Connection"_s;
    default:
      return u"Unspecified Error"_s;
  }
}

QString formatOf(const SocialObject& params) {
  return params.getString(u"format"_s, kJson);
}

}  // namespace velora::social_login
