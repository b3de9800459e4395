/*
 * Serves the login page and the feed, and turns cheers and revocations into calls on the
 * `FacebookNetwork` that it owns and lends out through `network()`. `handle` picks by path, and a
 * change ends in a redirect to the feed, so that reloading the page does not repeat it. `login`
 * shows the form for any method but POST; after a POST it shows the form again for a failed login,
 * or else sends the browser to the app's own address with a token or an error.
 */
#include "tools/standin/facebook_pages.h"

#include <QUrl>

#include "platform/text.h"

namespace velora::standin {
namespace {

using platform::Value;

// Both places are filled by one `arg` call, so a `%1` inside the body stays as it is. A `%`
// followed by a digit in the styles would be taken for a place.
const QString kPage =
    uR"(<!doctype html><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>%1</title><style>
body { font: 15px Roboto, sans-serif; margin: 16px auto; padding: 0 16px; max-width: 420px; background: #f2f4f8 }
h1 { font-size: 19px; color: #3b5998 } small { color: #556 } .error { color: #c42015 }
input, button { box-sizing: border-box; width: 100%; margin: 4px 0; padding: 11px; font: inherit;
  border: 1px solid #b4bccc; border-radius: 6px; background: white }
button:first-of-type { background: #3b5998; color: white; font-weight: bold }
</style>%2)"_s;

// The form has no action, so it posts to the address it was opened with, and `login` finds
// `client_id` and `redirect_uri` in the query again.
const QString kLoginForm =
    uR"(<h1>Let Velora post for you</h1>%1<form method="post">
<input name="email" placeholder="Email"><input name="pass" type="password" placeholder="Password">
<button name="answer" value="allow">Log In</button><button name="answer" value="deny">Don't Allow</button></form>
<p><small>This is a local stand-in. The first login with an address makes its account.</small>)"_s;

const QString kPost =
    uR"(<h1>%1: %2</h1><p>%3<p>%4<p><small>%5 likes, %6 comments</small>
<form method="post"><input type="hidden" name="post" value="%7"><input name="name" value="Maya Okafor">
<input name="message" placeholder="Comment"><button formaction="comment">Comment</button>
<button formaction="like">Like</button></form>)"_s;

Response page(const QString& title, const QString& body) {
  return {.contentType = "text/html; charset=utf-8", .body = kPage.arg(title, body).toUtf8()};
}

QString html(const Value& text) {
  return text.toText().toHtmlEscaped();
}

}  // namespace

Response FacebookPages::handle(const Request& request) {
  const QString path = request.path();
  const QString postId = request.parameter(u"post"_s);
  const QString name = request.parameter(u"name"_s);
  // Without a name or a known post, `/like` and `/comment` fall through to the 404.
  const bool canCheer = !name.isEmpty() && !network_.post(postId).isNull();
  if (path == u"/dialog/oauth") {
    return login(request);
  }
  if (path == u"/feed") {
    return feed();
  }
  if (path == u"/like" && canCheer) {
    network_.setLiked(postId, name);
  } else if (path == u"/comment" && canCheer) {
    network_.comment(postId, name, request.parameter(u"message"_s));
  } else if (path == u"/revoke") {
    network_.revokeAll();
  } else {
    return Response::notFound();
  }
  return Response::redirect("feed");
}

Response FacebookPages::login(const Request& request) {
  const Parameters query = request.query();
  const QString appId = query[u"client_id"_s];
  const QString target = query[u"redirect_uri"_s];
  const QString ownAddress = u"fb"_s + appId + query[u"local_client_id"_s] + u"://authorize"_s;
  if (appId.isEmpty() || (target != u"fbconnect://success" && target != ownAddress)) {
    return Response::text(400, "The redirect_uri is not owned by the application.");
  }
  const QByteArray redirect = QUrl(target).toEncoded();
  if (request.method != "POST") {
    return page(u"Log in to Facebook"_s, kLoginForm.arg(QString()));
  }
  // Asked before the login, since someone who refuses may leave the email and password empty.
  if (request.parameter(u"answer"_s) == u"deny") {
    return Response::redirect(redirect + "?error=access_denied&error_reason=user_denied");
  }
  const QString token = network_.logIn(request.parameter(u"email"_s), request.parameter(u"pass"_s));
  if (token.isEmpty()) {
    return page(u"Log in to Facebook"_s, kLoginForm.arg(u"<p class=error>Wrong email or password.</p>"_s));
  }
  // The token goes after the `#`, a part that browsers do not send to servers, and its bars become
  // `%7C`.
  return Response::redirect(redirect + "#access_token=" + QUrl::toPercentEncoding(token) + "&expires_in=0");
}

Response FacebookPages::feed() const {
  QString body;
  for (const Value& post : network_.posts()) {
    // The posts come oldest first, so prepending puts the newest on top.
    body.prepend(kPost.arg(html(post[u"from"_s][u"name"_s]), html(post[u"name"_s]), html(post[u"caption"_s]),
                           html(post[u"message"_s]), QString::number(post[u"likes"_s].toArray().size()),
                           QString::number(post[u"comments"_s].toArray().size()), html(post[u"id"_s])));
  }
  return page(u"Feed"_s, body.isEmpty() ? u"<h1>No posts yet</h1>"_s : body);
}

}  // namespace velora::standin
