#pragma once

#include <list>

#include "model/records/challenge.h"
#include "net/http/http_request.h"
#include "platform/shared.h"

namespace velora::tag {

using RequestPtr = std::unique_ptr<net::HTTPRequest>;

enum class Access { Open, Pin };

/// For replies that take the service long to put together.
inline constexpr double kLongTimeOutSec = 40;

/// A GET, not yet started, of a path under the service's root. The query's values are escaped here.
RequestPtr makeRequest(const QString& path, const QList<std::pair<QString, QString>>& query, Access access);
RequestPtr makeSingleGameRequest(const QString& id);

/// The dictionary in a JSON reply; null after a failed exchange, an error page or a reply that reports an error.
platform::Value payloadOf(const net::HTTPRequest& request);
/// What went wrong with the exchange or, if nothing did, that the reply was of no use.
net::HTTPError errorOf(const net::HTTPRequest& request);

/// Whether nobody has set the games' service, so that no request can succeed and the connection is not to blame.
bool hasNoService();

/// Whether the service says, in so many words, that there is no such game.
bool isMissingGame(const platform::Value& payload);
/// Stores the members that a list of games names. It comes before the games, which know them only by their ids.
void readPlayers(const platform::Value& payload);
/// Stores a list's games, but for those with these ids, and answers them. Does not save.
model::Refs<model::Challenge> readGames(const platform::Value& list, const QStringList& skippedIDs = {});

/// Keeps the exchanges that go on when the screen that began them has left.
class GameConnection : public platform::Shared<GameConnection> {
public:
  /// Starts the request. `onEnd` is called however it ends.
  void send(RequestPtr request, net::HTTPRequest::Handler onEnd);

private:
  std::list<RequestPtr> requests_;
};

}  // namespace velora::tag
