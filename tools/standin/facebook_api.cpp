/*
 * Answers Graph requests from a `FacebookNetwork` that it does not own. `handle` serves pictures
 * without a token, then checks the token and its session before anything else, ends the session
 * when asked to, and passes the rest to `handleFor` with the member whom the session belongs to.
 * There the path is read as an object and an edge, so `/me/friends` is the object `me` with the
 * edge `friends`. Token errors and unknown paths share the one error form of `failure`.
 */
#include "tools/standin/facebook_api.h"

#include <QBuffer>
#include <QPainter>

#include "net/json/json.h"
#include "platform/text.h"

namespace velora::standin {
namespace {

using platform::Dictionary;
using platform::Value;

Response json(const Value& value, int status = 200) {
  // A fragment, because the value may be a bare `true` and not a dictionary or a list.
  return {.status = status, .contentType = "application/json", .body = net::jsonFragment(value)};
}

Response failure(const QString& message) {
  return json(Dictionary{{u"error"_s, Dictionary{{u"message"_s, message}, {u"type"_s, "OAuthException"}}}}, 400);
}

/// A head and shoulders, in a colour of the person's own.
Response picture(MemberID person) {
  QImage image(100, 100, QImage::Format_RGB32);
  // The hue moves by 67 with each id, so neighbours look different: person 1 gets 67, person 2
  // gets 134, and person 6 gets 402 % 360 = 42.
  image.fill(QColor::fromHsv(static_cast<int>(person * 67 % 360), 140, 190));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(31, 18, 38, 38);
  // This ellipse reaches down to 138 in an image 100 high, so the bottom edge cuts it off at the
  // shoulders.
  painter.drawEllipse(14, 62, 72, 76);
  painter.end();
  QBuffer png;
  image.save(&png, "PNG");
  return {.contentType = "image/png", .body = png.data()};
}

}  // namespace

Response FacebookApi::handle(const Request& request) {
  const QStringList path = request.path().split(u'/', Qt::SkipEmptyParts);
  if (path.value(1) == u"picture") {
    // A second segment means that there is a first, so `path[0]` exists.
    const MemberID person = path[0].toLongLong();
    return network_.person(person).isNull() ? Response::notFound() : picture(person);
  }
  const QString token = request.parameter(u"access_token"_s);
  const Value session = network_.session(token);
  if (token.isEmpty()) {
    return failure(u"An active access token must be used to query information about the current user."_s);
  }
  if (session.isNull()) {
    return failure(u"Error validating access token: It is malformed."_s);
  }
  if (session.contains(u"problem"_s)) {
    return failure(u"Error validating access token: "_s + session[u"problem"_s].toText());
  }
  if (request.path() == u"/method/auth.expireSession") {
    network_.revoke(token);
    return json(true);
  }
  return handleFor(session[u"person"_s].toInt64(), path, request);
}

Response FacebookApi::handleFor(MemberID user, const QStringList& path, const Request& request) {
  const QString object = path.value(0);
  const QString edge = path.value(1);
  if (object == u"me" && edge.isEmpty()) {
    return json(network_.person(user));
  }
  if (object == u"me" && edge == u"friends") {
    return friends(user, request);
  }
  if (object == u"me" && request.method == "POST" && (edge == u"feed" || edge.endsWith(u":run"))) {
    Dictionary fields;
    for (const auto& [name, value] : request.form().asKeyValueRange()) {
      fields[name] = QString::fromUtf8(value);
    }
    // Otherwise a token sent in the form would be kept with the post and written to disk.
    fields.erase(u"access_token"_s);
    return json(Dictionary{{u"id"_s, network_.publish(user, std::move(fields))}});
  }
  if (const Value post = network_.post(object); !post.isNull() && (edge == u"likes" || edge == u"comments")) {
    return json(Dictionary{{u"data"_s, post[edge]}});
  }
  return failure(u"Unknown path components: "_s + request.path());
}

Response FacebookApi::friends(MemberID user, const Request& request) const {
  const QString base = u"http://"_s + QString::fromLatin1(request.header("Host")) + u'/' + request.service();
  platform::Array list;
  for (const MemberID id : network_.friendsOf(user)) {
    list.emplace_back(Dictionary{{u"id"_s, QString::number(id)},
                                 {u"name"_s, network_.person(id)[u"name"_s]},
                                 {u"picture"_s, u"%1/%2/picture"_s.arg(base).arg(id)}});
  }
  return json(Dictionary{{u"data"_s, list}});
}

}  // namespace velora::standin
