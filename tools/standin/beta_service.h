#pragma once

#include "platform/value.h"
#include "tools/standin/exchange.h"

namespace velora::standin {

/// The beta-testing service. It keeps every event and answer once, however often it is posted.
class BetaService : public Service {
public:
  explicit BetaService(QString statePath);

  /// What a handshake is told, besides the previous answers: the verdict, the questions, an upgrade. Tests change it.
  platform::Dictionary handshakeReply;

  /// "events", "answers", or "crashes", which are MessagePack records.
  platform::Array stored(const QString& kind) const { return valueForKey(state_, kind).toArray(); }

  Response handle(const Request& request) override;

private:
  Response handshake() const;
  Response keep(const QString& kind, const platform::Value& items);

  QString statePath_;
  platform::Dictionary state_;
};

}  // namespace velora::standin
