/*
 * Turns the three game operations into service requests and stores what comes back. A public
 * function builds a request and hands it to `send` with a reader; when the exchange ends, `send`
 * either reports a connection error or lets the reader parse the reply, update the records, save
 * where needed and call the delegate. The reader for game info takes JSON through `payloadOf`, the
 * two posting readers take XML through `replyOf` and `isAccepted`.
 */
#include "services/tag/challenge_operations.h"

#include "model/records/message.h"
#include "net/xml/xml_element.h"
#include "platform/date_format.h"
#include "platform/text.h"
#include "services/account/profile.h"
#include "services/tag/challenge_documents.h"
#include "services/tag/game_service.h"

namespace velora::tag {

using model::Challenge;
using model::Ref;
using net::HTTPRequest;
using net::XmlElement;

namespace {

using ReplyReader = void (*)(const Ref<Challenge>&, const HTTPRequest&, ChallengeDelegate&);

// Holds the game by `Ref` and the delegate only weakly, so a screen may go away while the exchange
// runs on in `GameConnection`.
void send(RequestPtr request, const Ref<Challenge>& game, ChallengeDelegate& delegate, ReplyReader read) {
  const auto onEnd = [game, read, weakDelegate = platform::WeakRef(&delegate)](HTTPRequest& ended) {
    // With the delegate gone, this one with empty overrides takes its calls, so the readers need
    // no check and still store the outcome.
    ChallengeDelegate nobody;
    ChallengeDelegate& listener = weakDelegate ? *weakDelegate.get() : nobody;
    // A game that was deleted meanwhile, as by signing out, must not come back.
    if (ended.error() || game->isDeleted()) {
      listener.connectionError(errorOf(ended));
    } else {
      // No error here does not yet mean a useful reply; the readers still test its status and
      // content.
      read(game, ended, listener);
    }
  };
  GameConnection::shared().send(std::move(request), onEnd);
}

// An unreadable reply becomes an empty element, in which the searches find no status, so it counts
// as not accepted.
XmlElement replyOf(const HTTPRequest& request) {
  return net::parseXml(request.responseData()).value_or(XmlElement{});
}

// One status reading exactly "success", apart from surrounding blanks, is enough, even beside
// others.
bool isAccepted(const HTTPRequest& request, const XmlElement& reply) {
  return request.succeeded() && std::ranges::any_of(reply.findAll(u"status"_s), [](const XmlElement* status) {
           return status->text.trimmed() == u"success";
         });
}

// The id is compared before anything is stored, so a reply about another game leaves the records
// alone.
void finishedRetrievingInfo(const Ref<Challenge>& game, const HTTPRequest& request, ChallengeDelegate& delegate) {
  const platform::Value payload = payloadOf(request);
  if (isMissingGame(payload)) {
    game->deleteObject();
    Challenge::save();
    delegate.challengeNotFound();
  } else if (payload[u"id"_s].toInt64() == game->serviceID() && Challenge::getChallengeFromJSON(payload)) {
    delegate.retrievedInfoAboutChallenge(game);
  } else {
    delegate.connectionError(errorOf(request));
  }
}

void finishedPostingChallenge(const Ref<Challenge>& game, const HTTPRequest& request, ChallengeDelegate& delegate) {
  const XmlElement reply = replyOf(request);
  qint64 id = 0;
  // The last status with an id wins. Text that is no number converts to 0, which the test below
  // refuses just like a missing id.
  for (const XmlElement* status : reply.findAll(u"status"_s)) {
    if (const auto text = status->attribute(u"id"_s)) {
      id = text->toLongLong();
    }
  }
  if (!isAccepted(request, reply) || id <= 0) {
    delegate.connectionError(errorOf(request));
    return;
  }
  // A list of games may have overtaken this reply.
  Challenge::deleteWhere([&](const Challenge& other) { return other.serviceID == id && &other != game.get(); });
  // Set only after any other record with this id is deleted, so that two records don't share it.
  game->serviceID = id;
  Challenge::save();
  delegate.postedNewChallengeSuccessfully(game);
}

/// Answers whether the comment is news: a refresh of the game may have brought it, and counted it, already.
bool storeEchoedComment(const Ref<Challenge>& game, const XmlElement& reply) {
  const XmlElement* echo = reply.find(u"challengeMessage"_s);
  // Without a complete echo nothing is stored, but the comment still counts as news.
  if (!echo || !echo->find(u"date"_s) || !echo->find(u"message"_s)) {
    return true;
  }
  const auto author = model::Person::personForID(echo->textOf(u"dps"_s));
  const auto comment = author ? model::Message::getMessageForID(echo->attribute(u"id"_s).value_or(QString())) : nullptr;
  if (!comment) {
    return true;
  }
  // Must be read before the game is assigned below; after that the link is set in either case.
  const bool isNews = !comment->challenge.isSet();
  // The offset is literal text in the pattern, so the time is read as UTC:
  // "2013-03-02T15:04:05+00:00" gives 15:04:05 UTC.
  comment->created = platform::DateFormat(u"yyyy-MM-dd'T'kk:mm:ss'+00:00'"_s, platform::TimeZone::Utc, QLocale::c())
                         .parse(echo->textOf(u"date"_s));
  comment->participant = model::Participant::getParticipantWithChallenge(game, author);
  comment->challenge = game;
  comment->messageString = echo->textOf(u"message"_s);
  return isNews;
}

// The known refusals are matched by their exact words first, each with its own call; any other one
// ends in `connectionError` unless a status says success.
void finishedPostingTrashTalk(const Ref<Challenge>& game, const HTTPRequest& request, ChallengeDelegate& delegate) {
  const XmlElement reply = replyOf(request);
  const QString refusal = reply.textOf(u"serviceException"_s).trimmed();
  if (refusal == u"message exceeds 255 chars") {
    delegate.challengeMessageErrorTooLong();
  } else if (refusal == u"message is required") {
    delegate.challengeMessageErrorMessageRequired();
  } else if (refusal == u"message rejected-profanity") {
    delegate.challengeMessageErrorProfanity();
  } else if (refusal == u"error adding challenge message") {
    delegate.challengeMessageErrorAdding();
  } else if (!isAccepted(request, reply)) {
    delegate.connectionError(errorOf(request));
  } else {
    // With a count of 4, a new comment makes it 5; if a refresh has already brought it, the count
    // stays as the refresh left it.
    if (storeEchoedComment(game, reply)) {
      game->challengeMessageCount = game->challengeMessageCount() + 1;
    }
    // Levels the old count with the new one, so the user's own comment leaves no difference
    // between them.
    game->oldChallengeMessageCount = game->challengeMessageCount();
    Challenge::save();
    delegate.postedTrashTalkSuccessfully(game);
  }
}

void setDocument(HTTPRequest& request, QByteArray document) {
  request.addRequestHeader("Content-Type", "text/xml");
  request.setPostBody(std::move(document));
}

}  // namespace

// The game needs its `serviceID` already, since the request names it by nothing else.
void retrieveChallengeInfo(const Ref<Challenge>& game, ChallengeDelegate& delegate) {
  send(makeSingleGameRequest(QString::number(game->serviceID())), game, delegate, finishedRetrievingInfo);
}

void postChallenge(const Ref<Challenge>& game, ChallengeDelegate& delegate) {
  RequestPtr request = makeRequest(u"/velora/v2/services/app/create_tag_challenge.jsp"_s,
                                   {{u"locale"_s, account::CCProfile::localeForServer()}}, Access::Pin);
  // Building the body also sets the game's start, so the record changes before the request leaves.
  setDocument(*request, generateXMLForPostingTagChallenge(*game));
  send(std::move(request), game, delegate, finishedPostingChallenge);
}

void postTrashTalk(const Ref<Challenge>& game, const QString& text, ChallengeDelegate& delegate) {
  RequestPtr request = makeRequest(u"/velora/v2/services/app/add_tag_message_xml.jsp"_s, {}, Access::Pin);
  setDocument(*request, generateXMLForUpdatingTagChallenge(*game, text));
  send(std::move(request), game, delegate, finishedPostingTrashTalk);
}

}  // namespace velora::tag
