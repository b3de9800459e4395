#include "tools/standin/faults.h"

#include "platform/text.h"

namespace velora::standin {

void Faults::add(const QByteArray& targetPrefix, Fault fault, int times) {
  orders_.push_back({targetPrefix, fault, times});
}

std::optional<Fault> Faults::take(const Request& request) {
  if (request.service() == u"control") {
    return std::nullopt;
  }
  for (Order& order : orders_) {
    if (order.times == 0 || !request.target.startsWith(order.targetPrefix)) {
      continue;
    }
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

}  // namespace velora::standin
