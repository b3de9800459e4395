/*
 * Runs two independent fetches, one for a single game and one for the user's whole list, each in
 * its own slot of request and weak delegate. When an exchange ends, its slot is emptied first,
 * then the reply is checked, stored and reported. A single game goes to the delegate, while a
 * stored list is announced by notification.
 */
#include "services/tag/challenge_request.h"

#include "platform/text.h"

namespace velora::tag {

using model::Challenge;
using platform::Value;

// Does nothing for an empty slot or a delegate that has gone, so callers need not check.
void ChallengeRequest::Fetch::fail(const net::HTTPError& error) const {
  if (delegate) {
    delegate->challengeRequestDidFail(error);
  }
}

// An earlier query is told of its cancellation before the new request is made.
void ChallengeRequest::queryForSingleChallenge(const QString& id, ChallengeRequestDelegate& delegate) {
  abandon(singleChallenge_);
  singleChallenge_ = {makeSingleGameRequest(id), &delegate};
  net::HTTPRequest& request = *singleChallenge_.request;
  request.onFinish = request.onFail = [this](net::HTTPRequest&) { singleChallengeDidEnd(); };
  request.startAsynchronous();
}

void ChallengeRequest::pullAllChallengesForUser(const model::Person& user, ChallengeRequestDelegate& delegate) {
  // Overwriting the slot destroys the earlier request without a word to its delegate, unlike the
  // query for a single game.
  allChallenges_ = {makeRequest(u"/velora/v2/services/tag/get_challenges.jsp"_s,
                                {{u"id"_s, QString::number(user.userID())}}, Access::Pin),
                    &delegate};
  net::HTTPRequest& request = *allChallenges_.request;
  request.onFinish = request.onFail = [this](net::HTTPRequest&) { allChallengesDidEnd(); };
  request.startAsynchronous();
}

void ChallengeRequest::cancel() {
  abandon(singleChallenge_);
  abandon(allChallenges_);
}

void ChallengeRequest::cancel(const ChallengeRequestDelegate& delegate) {
  for (Fetch* fetch : {&singleChallenge_, &allChallenges_}) {
    if (fetch->delegate.get() == &delegate) {
      *fetch = {};
    }
  }
}

// Empties the slot before telling the delegate, so a callback that looks at or cancels this object
// finds nothing left to stop.
void ChallengeRequest::abandon(Fetch& fetch) {
  std::exchange(fetch, {}).fail({net::HTTPError::Code::Cancelled, u"The request was cancelled"_s});
}

void ChallengeRequest::singleChallengeDidEnd() {
  // Taken out of the slot so that the delegate may start another query from its callback, while
  // the local keeps this request readable to the end.
  const Fetch fetch = std::exchange(singleChallenge_, {});
  const Value payload = payloadOf(*fetch.request);
  if (isMissingGame(payload)) {
    if (fetch.delegate) {
      fetch.delegate->challengeNotFound();
    }
    return;
  }
  const auto game = Challenge::getChallengeFromJSON(payload);
  if (!game) {
    fetch.fail(errorOf(*fetch.request));
  } else if (fetch.delegate) {
    fetch.delegate->didGetSingleChallenge(game);
  }
}

void ChallengeRequest::allChallengesDidEnd() {
  const Fetch fetch = std::exchange(allChallenges_, {});
  const Value payload = payloadOf(*fetch.request);
  // A null payload has no status text, so a failed exchange and a reply that reports an error both
  // end here.
  if (fetch.request->responseStatusCode() != 200 || !payload[u"status"_s].isText()) {
    fetch.fail(errorOf(*fetch.request));
    return;
  }
  readPlayers(payload);
  // Finished games that are already stored are skipped, so their records stay as they are.
  readGames(payload[u"challengeList"_s], Challenge::getAllFinishedChallengeIds());
  // `readGames` leaves saving to its caller; listeners are told only after it.
  Challenge::save();
  platform::NotificationCenter::defaultCenter().post(kDidGetMultipleChallenges, this);
}

}  // namespace velora::tag
