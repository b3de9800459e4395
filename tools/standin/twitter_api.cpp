/*
 * Answers the tweet calls for whoever signed the request. `handle` checks the path and method
 * first, then asks the network for the signer, and only then passes the name on to `update` or
 * `timeline`. The tweets themselves stay in `TwitterNetwork`; the code here only shapes them as
 * XML or JSON.
 */
#include "tools/standin/twitter_api.h"

#include "net/json/json.h"
#include "net/xml/xml_element.h"
#include "platform/text.h"

namespace velora::standin {
namespace {

using net::XmlElement;
using platform::Dictionary;
using platform::Value;

bool wantsJson(const Request& request) {
  return request.path().endsWith(u".json");
}

Response xml(int status, const XmlElement& root) {
  return {.status = status, .contentType = "application/xml", .body = net::writeXml(root, net::XmlEncoding::Utf8)};
}

Response json(int status, const Dictionary& root) {
  return {.status = status, .contentType = "application/json", .body = net::jsonRepresentation(root)};
}

// XML needs a single root, so the error is wrapped in a hash element there, while in JSON it is a
// key of the top object.
Response refusal(const Request& request, int status, const QString& reason) {
  XmlElement hash{u"hash"_s};
  hash.add(u"error"_s, reason);
  return wantsJson(request) ? json(status, {{u"error"_s, reason}}) : xml(status, hash);
}

XmlElement statusElement(const Value& tweet) {
  XmlElement status{u"status"_s};
  status.add(u"id"_s, tweet[u"id"_s].toText());
  status.add(u"text"_s, tweet[u"text"_s].toText());
  status.add(u"user"_s).add(u"screen_name"_s, tweet[u"screen_name"_s].toText());
  return status;
}

}  // namespace

Response TwitterApi::handle(const Request& request) {
  const QString path = request.path();
  const bool isUpdate = path == u"/statuses/update.xml" || path == u"/1/statuses/update.json";
  // An update has to be a POST, and with another method it is answered as not found. The timeline
  // takes any method.
  if (isUpdate ? request.method != "POST" : path != u"/statuses/user_timeline.xml") {
    return Response::notFound();
  }
  const QString username = network_.signer(request);
  if (username.isEmpty()) {
    return refusal(request, 401, u"Could not authenticate with OAuth."_s);
  }
  return isUpdate ? update(request, username) : timeline(request, username);
}

Response TwitterApi::update(const Request& request, const QString& username) {
  const QString text = request.parameter(u"status"_s);
  if (text.isEmpty()) {
    return refusal(request, 403, u"Status is missing."_s);
  }
  const Value tweet = network_.tweet(username, text);
  // Null means that this user has sent the same text before. Otherwise the tweet is already
  // stored, and what follows only chooses the format.
  if (tweet.isNull()) {
    return refusal(request, 403, u"Status is a duplicate."_s);
  }
  if (!wantsJson(request)) {
    return xml(200, statusElement(tweet));
  }
  const Dictionary user{{u"id"_s, network_.userId(username)}, {u"screen_name"_s, username}};
  return json(200, {{u"id"_s, tweet[u"id"_s]}, {u"text"_s, text}, {u"user"_s, user}});
}

Response TwitterApi::timeline(const Request& request, const QString& username) const {
  // A missing or unreadable `since_id` becomes 0, which lets all the user's tweets through.
  const qint64 sinceId = request.parameter(u"since_id"_s).toLongLong();
  XmlElement statuses{u"statuses"_s};
  for (const Value& tweet : network_.tweets()) {
    if (tweet[u"screen_name"_s] == username && tweet[u"id"_s].toInt64() > sinceId) {
      // The network lists the oldest first, so adding at the front puts the newest on top. The
      // comparison is strict: of three tweets ending in 673, 674 and 675, a `since_id` of the
      // first gives 675, then 674.
      statuses.children.push_front(statusElement(tweet));
    }
  }
  return xml(200, statuses);
}

}  // namespace velora::standin
