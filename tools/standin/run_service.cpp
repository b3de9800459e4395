/*
 * Answers a web service whose requests and replies are mostly XML, and serves two plain HTML
 * pages. A request is matched by its exact path to a handler, after its pin has been turned into a
 * member; a route that needs a pin refuses before its handler runs. The handlers check the whole
 * request before they touch the archive, so a refused one changes nothing. Runs belong to their
 * owner, and another member's run is answered like a missing one.
 */
#include "tools/standin/run_service.h"

#include "platform/text.h"

namespace velora::standin {

using net::XmlElement;
using platform::Dictionary;

namespace {

const QString kApp = u"/velora/v2/services/app/"_s;

Response xml(int status, std::list<XmlElement> elements) {
  const XmlElement root{.name = u"veloraService"_s, .children = std::move(elements)};
  return {.status = status, .contentType = "text/xml", .body = net::writeXml(root)};
}

// The application shows these pages in its own frame, so they take its dark ground, white letters and font.
constexpr QByteArrayView kPageStyle =
    "body { font: 16px/1.4 Roboto, sans-serif; margin: 0; padding: 8px 16px; background: #0e0e10; color: white }"
    "h1 { font-size: 22px } p { color: #a6a6ae }";

// Title and text are inserted as markup without escaping, which suits the fixed words that handle
// passes.
Response page(const QByteArray& title, const QByteArray& text) {
  return {.contentType = "text/html; charset=utf-8",
          .body = "<!doctype html><meta charset=utf-8><meta name=viewport content='width=device-width'><title>" +
                  title + "</title><style>" + kPageStyle.toByteArray() + "</style><h1>" + title + "</h1><p>" + text +
                  "</p>"};
}

/// The run's document and the tags' document name them alike.
Dictionary tagsIn(const XmlElement& document) {
  // The documents count from 1, so "2" for the weather gives CLOUDY. A missing or unreadable
  // number becomes index -1, for which value() answers an empty string, as it does for one past
  // the end. All four keys are set in any case, so a tags document that omits one blanks the
  // stored tag.
  const auto named = [&](const QString& element, const QStringList& names) {
    return names.value(document.textOf(element).toInt() - 1);
  };
  return {{u"emotion"_s, named(u"howFelt"_s, {u"AWESOME"_s, u"SO_SO"_s, u"SLUGGISH"_s, u"INJURED"_s})},
          {u"weather"_s, named(u"weather"_s, {u"SUNNY"_s, u"CLOUDY"_s, u"RAINY"_s, u"SNOWY"_s})},
          {u"terrain"_s, named(u"terrain"_s, {u"ROAD"_s, u"TRAIL"_s, u"TREADMILL"_s, u"TRACK"_s})},
          {u"note"_s, document.textOf(u"description"_s)}};
}

/// None unless the summary is all numbers, and has the three that make a run.
std::optional<Dictionary> runIn(const XmlElement& document) {
  const XmlElement* summary = document.find(u"runSummary"_s);
  // The upload key is required because it is how a repeated upload is recognised.
  if (document.name != u"sportsData" || !summary || document.textOf(u"uploadKey"_s).isEmpty()) {
    return std::nullopt;
  }
  Dictionary run = tagsIn(document);
  for (const XmlElement& measure : summary->children) {
    bool isNumber = false;
    const double number = measure.text.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number) || number < 0) {
      return std::nullopt;
    }
    // Keeps what is there: a measure called "note" cannot replace the tag, and of two measures
    // with one name the first counts.
    run.try_emplace(measure.name, number);
  }
  // Assigned after the measures, so that one with this name cannot take the key's place.
  run[u"uploadKey"_s] = document.textOf(u"uploadKey"_s);
  if (const qint64 game = document.textOf(u"challengeId"_s).toLongLong(); game > 0) {
    run[u"challengeId"_s] = game;
  }
  const bool isWhole = run.contains(u"startTime"_s) && run.contains(u"distance"_s) && run.contains(u"duration"_s);
  return isWhole ? std::optional(run) : std::nullopt;
}

}  // namespace

RunService::RunService(MemberDirectory& members, RunArchive& runs) : members_(members), runs_(runs) {
  // For these two paths the reply says no more than that the pin is valid, which handle has
  // already found out.
  const Handler acknowledge = [](const Request&, MemberID) { return success(); };
  addRoute(kApp + u"check_pin.jsp"_s, Access::Pin, acknowledge);
  // The bound handlers hold this, so the service must stay where it was built for as long as its
  // routes are used.
  addRoute(kApp + u"upload_run_pin.jsp"_s, Access::Pin, std::bind_front(&RunService::upload, this));
  addRoute(kApp + u"sync_complete_pin.jsp"_s, Access::Pin, acknowledge);
  addRoute(kApp + u"set_run_note_pin.jsp"_s, Access::Pin, std::bind_front(&RunService::setTags, this));
  addRoute(kApp + u"remove_run_pin.jsp"_s, Access::Pin, std::bind_front(&RunService::remove, this));
}

// Adding a path again replaces its earlier route.
void RunService::addRoute(const QString& path, Access access, Handler handler) {
  routes_[path] = {access, std::move(handler)};
}

Response RunService::success(std::list<XmlElement> elements) {
  // The status goes in front of whatever the handler supplied.
  elements.push_front({u"status"_s, u"success"_s});
  return xml(200, std::move(elements));
}

Response RunService::refusal(int status, const QString& reason) {
  return xml(status, {{u"status"_s, u"error"_s}, {u"serviceException"_s, reason}});
}

Response RunService::handle(const Request& request) {
  const QString path = request.path();
  if (const auto route = routes_.find(path); route != routes_.end()) {
    const auto& [access, handler] = route->second;
    // The pin is looked up for open routes too; their handlers get 0 when it is missing or
    // unknown.
    const MemberID member =
        members_.holderOf(MemberDirectory::Credential::Pin, QString::fromLatin1(request.header("pin")));
    return access == Access::Pin && member == 0 ? refusal(403, u"invalid_pin"_s) : handler(request, member);
  }
  // An unknown service path is an error, while any other path falls through to a page.
  if (path.contains(u"/services/")) {
    return Response::notFound();
  }
  if (path.endsWith(u"/privacy")) {
    return page("Privacy Policy", "This service runs on your own machine. Your account and your runs stay there.");
  }
  return page("Velora", "This is the Velora service on your own machine. It keeps your account and your runs.");
}

Response RunService::upload(const Request& request, MemberID member) {
  const auto form = request.form();
  const auto document = net::parseXml(form.value(u"runData"_s));
  const auto run = document ? runIn(*document) : std::nullopt;
  const QByteArray gpx = form.value(u"gpx"_s);
  // The route is optional, but one that is sent must parse, since it is stored as it came.
  if (!run || (!gpx.isEmpty() && !net::parseXml(gpx))) {
    return refusal(400, u"invalid"_s);
  }
  // A missing or unreadable id becomes 0, which lets the archive go by the upload key.
  const qint64 knownID = document->textOf(u"runId"_s).toLongLong();
  if (belongsToAnother(knownID, member)) {
    return refusal(404, u"no_such_run"_s);
  }
  const qint64 id = runs_.store(member, knownID, *run, gpx);
  XmlElement totals{u"totals"_s};
  // Summed after the run is stored, so the totals include it.
  for (const auto& [name, sum] : runs_.totalsOf(member)) {
    totals.setAttribute(name, sum.toText());
  }
  return success({{u"runId"_s, QString::number(id)}, totals});
}

Response RunService::setTags(const Request& request, MemberID member) {
  const auto document = net::parseXml(request.body);
  const XmlElement* note = document ? document->find(u"note"_s) : nullptr;
  if (!note) {
    return refusal(400, u"invalid"_s);
  }
  const qint64 id = note->attribute(u"id"_s).value_or(QString()).toLongLong();
  // An unknown id has to stop here as well, because RunArchive::update would create a run for it.
  if (runs_.run(id)[u"owner"_s].toInt64() != member) {
    return refusal(404, u"no_such_run"_s);
  }
  runs_.update(id, tagsIn(*document));
  return success();
}

// Removing a run that does not exist succeeds, so a phone that missed the first reply can simply
// ask again.
Response RunService::remove(const Request& request, MemberID member) {
  const qint64 id = request.parameter(u"id"_s).toLongLong();
  if (belongsToAnother(id, member)) {
    return refusal(404, u"no_such_run"_s);
  }
  runs_.remove(id);
  return success();
}

// False for an unknown run: upload then goes on to store it as new, and remove has nothing to
// delete.
bool RunService::belongsToAnother(qint64 runID, MemberID member) const {
  const platform::Value& run = runs_.run(runID);
  return !run.isNull() && run[u"owner"_s].toInt64() != member;
}

}  // namespace velora::standin
