/*
 * Stores posted events, answers and crash records in one property list and answers handshakes with
 * the stored answers. Routing depends on the path, and sessions.json is further split by the shape
 * of the request. Everything kept passes through keep(), which drops repeats and rewrites the
 * file.
 */
#include "tools/standin/beta_service.h"

#include "net/json/json.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::standin {

using platform::Value;

// The list is read through statePath_, since the parameter has been moved from by then. This
// relies on statePath_ being declared before state_.
BetaService::BetaService(QString statePath)
    : handshakeReply{{u"valid"_s, true},
                     {u"send_logs"_s, true},
                     {u"send_crashes"_s, true},
                     {u"send_checkpoints"_s, true}},
      statePath_(std::move(statePath)),
      state_(platform::readPropertyList(statePath_).toDictionary()) {}

Response BetaService::handle(const Request& request) {
  const Value body = net::jsonValue(request.body);
  if (request.path() == u"/1.0/tokens.json") {
    return body[u"team_token"_s].isText() ? handshake() : Response::text(400, "No team token");
  }
  if (request.path() == u"/1.0/answers.json") {
    return keep(u"answers"_s, body[u"answers"_s]);
  }
  if (request.path() != u"/1.0/sessions.json") {
    return Response::notFound();
  }
  // A crash record comes without a type, and with two bytes after it.
  if (request.header("Content-Type").isEmpty() && request.body.endsWith(QByteArrayView("\n\0", 2))) {
    return keep(u"crashes"_s, platform::Array{request.body.chopped(2)});
  }
  return keep(u"events"_s, body[u"events"_s]);
}

Response BetaService::handshake() const {
  platform::Dictionary answers;
  for (const Value& answer : stored(u"answers"_s)) {
    // A later answer to the same question replaces an earlier one.
    answers[answer[u"question_id"_s].toText()] = answer[u"answer"_s];
  }
  platform::Dictionary reply = handshakeReply;
  // try_emplace() leaves a "previous_answers" that a test has put into handshakeReply untouched.
  reply.try_emplace(u"previous_answers"_s, answers);
  return {200, "application/json", net::jsonRepresentation(reply)};
}

Response BetaService::keep(const QString& kind, const Value& items) {
  if (!items.isArray()) {
    return Response::text(400, "Nothing to keep");
  }
  platform::Array kept = stored(kind);
  for (const Value& item : items.toArray()) {
    // Whole values are compared, also within one post: with a stored, posting a, b, b leaves a, b.
    if (std::ranges::count(kept, item) == 0) {
      kept.push_back(item);
    }
  }
  state_[kind] = kept;
  // The file is written even if nothing new was added, so repeating a post after a failed write
  // tries the write again.
  return platform::writePropertyList(statePath_, state_, platform::PropertyListFormat::Binary)
             ? Response()
             : Response::text(500, "Not stored");
}

}  // namespace velora::standin
