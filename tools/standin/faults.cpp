/*
 * Keeps a list of ordered failures and hands them out request by request. `take` goes through the
 * orders as they were added and uses the first that matches and has strikes left, while `handle`
 * is the control side, which adds and clears orders and reads or moves the clock.
 */
#include "tools/standin/faults.h"

#include "platform/text.h"
#include "tools/standin/driven_run_loop.h"

namespace velora::standin {

void Faults::add(const QByteArray& targetPrefix, Fault fault, int times) {
  orders_.push_back({targetPrefix, fault, times});
}

std::optional<Fault> Faults::take(const Request& request) {
  // Control requests are spared: an empty prefix matches every target, and such an order could
  // then not be cleared from another process.
  if (request.service() == u"control") {
    return std::nullopt;
  }
  for (Order& order : orders_) {
    if (order.times == 0 || !request.target.startsWith(order.targetPrefix)) {
      continue;
    }
    // A count of 2 goes to 1 and then 0, after which the order is passed over; the negative
    // `kUntilCleared` is not counted down.
    if (order.times > 0) {
      --order.times;
    }
    return order.fault;
  }
  return std::nullopt;
}

Response Faults::handle(const Request& request) {
  static const QMap<QString, Fault> kByName = {{u"refuse"_s, Fault::Refuse},        {u"stall"_s, Fault::Stall},
                                               {u"halfway"_s, Fault::StallHalfway}, {u"500"_s, Fault::ServerError},
                                               {u"404"_s, Fault::NotFound},         {u"garbage"_s, Fault::Garbage},
                                               {u"cut"_s, Fault::CutBody},          {u"lose"_s, Fault::LoseReply}};
  if (request.path() == u"/clear") {
    clear();
    return {};
  }
  if (request.path() == u"/clock") {
    return moveClock(request);
  }
  if (request.path() != u"/fault") {
    return Response::notFound();
  }
  const QString kind = request.parameter(u"kind"_s);
  if (!kByName.contains(kind)) {
    return Response::text(400, "kind is one of: " + kByName.keys().join(u' ').toUtf8());
  }
  const QString times = request.parameter(u"times"_s);
  add(request.parameter(u"target"_s).toUtf8(), kByName[kind], times.isEmpty() ? kUntilCleared : times.toInt());
  return {};
}

Response Faults::moveClock(const Request& request) {
  // A stand-in that keeps real time serves a person, whose services nobody should be able to send into the future.
  if (!clock_) {
    return Response::text(403, "the clock follows driven phones only when started with --driven");
  }
  const QString now = request.parameter(u"now"_s);
  // Without `now` the clock is only read.
  if (!now.isEmpty()) {
    bool isNumber = false;
    const double seconds = now.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(seconds)) {
      return Response::text(400, "now is seconds since 1970");
    }
    clock_->follow(platform::Date::since1970(seconds));
  }
  return Response::text(200, QByteArray::number(clock_->now().secondsSince1970(), 'f', 3));
}

}  // namespace velora::standin
