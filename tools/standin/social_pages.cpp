/*
 * Shows the login service's pages and takes a login from the form to a redirect whose fragment
 * carries the outcome. loginPage() first checks the application, provider, session and answer,
 * then has identify() ask the chosen network who the person is. Without an identity it shows the
 * form; with one it has SocialDirectory connect it and, for a plain login, begin a session. The
 * same address serves the GET that shows the form and the POST that brings it back, and the query
 * has to be present on both.
 */
#include "tools/standin/social_pages.h"

#include <QUrl>

#include "platform/text.h"
#include "tools/standin/facebook_network.h"
#include "tools/standin/twitter_network.h"

namespace velora::standin {
namespace {

using platform::Dictionary;
using platform::Value;

const QString kPage =
    uR"(<!doctype html><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<style>
body { font: 15px Roboto, sans-serif; margin: 16px auto; padding: 0 16px; max-width: 420px; background: #f2f4f8 }
h1 { font-size: 19px; color: #24506e } small { color: #556 } .error { color: #c42015 }
input, button, a { display: block; box-sizing: border-box; width: 100%; margin: 8px 0; padding: 11px; font: inherit;
  border: 1px solid #b4bccc; border-radius: 6px; background: white; text-decoration: none }
button:first-of-type, a { background: #24506e; color: white; font-weight: bold; text-align: center }
</style>)"_s;

const QString kProviders =
    uR"(<h1>Choose a network</h1>
<a href="sociallogin://network_selected/?provider=facebook&amp;displayName=Facebook">Facebook</a>
<a href="sociallogin://network_selected/?provider=twitter&amp;displayName=Twitter">Twitter</a>)"_s;

// %1 is the network, %2 the hint in the name field and %3 the complaint, which may be empty. The
// form has no action, so the browser posts it to the page's own address, and the query with
// client_id and redirect_uri comes along.
const QString kLoginForm =
    uR"(<h1>Use your %1 account</h1>%3<form method="post">
<input name="name" placeholder="%2"><input name="pass" type="password" placeholder="Password">
<button name="answer" value="allow">Log In</button><button name="answer" value="deny">Don't Allow</button></form>
<p><small>This is a local stand-in. The first login with a name makes its account.</small>)"_s;

Response page(const QString& body) {
  return {.contentType = "text/html; charset=utf-8", .body = QString(kPage + body).toUtf8()};
}

Response form(const QString& provider, const QString& complaint = {}) {
  return page(provider == u"facebook" ? kLoginForm.arg(u"Facebook"_s, u"Email"_s, complaint)
                                      : kLoginForm.arg(u"Twitter"_s, u"Username"_s, complaint));
}

}  // namespace

Response SocialPages::providerPage() {
  return page(kProviders);
}

Response SocialPages::loginPage(const Request& request, bool addsConnection) {
  const Parameters query = request.query();
  const QByteArray target = "http://" + request.header("Host") + "/social-redirect/";
  // This must come before any redirect. A wrong redirect_uri gets a plain 400, because the
  // refusals below are themselves redirects to that address.
  if (query[u"client_id"_s].isEmpty() || query[u"redirect_uri"_s].toUtf8() != target) {
    return Response::text(400, "The redirect_uri is not owned by the application.");
  }
  // The error travels in the fragment, which a browser keeps to itself, so the client has to read
  // it from the address. "Unknown provider" is sent as "Unknown%20provider".
  const auto refusal = [&target](const char* description) {
    return Response::redirect(target +
                              "#error=access_denied&error_description=" + QByteArray(description).toPercentEncoding());
  };
  const QString provider = query[u"x_provider"_s];
  // Empty for a missing or unknown token. That matters only when a connection is added; a plain
  // login needs no session.
  const QString user = directory_.session(query[u"oauth_token"_s])[u"uid"_s].toText();
  if (provider != u"facebook" && provider != u"twitter") {
    return refusal("400006 - Unknown provider");
  }
  if (addsConnection && user.isEmpty()) {
    return refusal("403000 - Invalid or missing session");
  }
  // Checked before identify(), so a denied form never reaches a network, whatever name was typed
  // into it.
  if (request.parameter(u"answer"_s) == u"deny") {
    return refusal("200001 - Canceled by user");
  }

  const Value identity = identify(provider, request);
  if (identity.isNull()) {
    // A first GET has no identity yet and gets the bare form; only a POST that failed gets the
    // complaint.
    return form(provider, request.method == "POST" ? u"<p class=error>Wrong name or password.</p>"_s : QString());
  }
  const QString owner = directory_.ownerOf(identity);
  if (addsConnection) {
    // An identity that the user already has is let through, and connecting it again renews its
    // tokens.
    if (!owner.isEmpty() && owner != user) {
      return refusal("403043 - The identity belongs to another user");
    }
    directory_.connect(user, identity);
    return Response::redirect(target + "#status=connected");
  }
  // An empty owner makes connect() create a user, so the first login with an identity also
  // registers it. The client_id is kept with the session, where verifyTicket() later compares it.
  const QString token = directory_.beginSession(directory_.connect(owner, identity), query[u"client_id"_s]);
  // The secret is Base64 and may hold "+", "/" or "=", so it has to be encoded for the fragment;
  // the token is only hex digits and a number.
  return Response::redirect(target + "#access_token=" + token.toLatin1() + "&expires_in=0&x_access_token_secret=" +
                            QUrl::toPercentEncoding(directory_.session(token)[u"secret"_s].toText()));
}

Value SocialPages::identify(const QString& provider, const Request& request) {
  const QString name = request.parameter(u"name"_s);
  const QString password = request.parameter(u"pass"_s);
  if (provider == u"facebook") {
    // A GET may bring a token that the network has already issued, which logs in without the form.
    // No address is known then, so the email stays empty. Without a token the identity is null and
    // the form appears.
    return request.method == "POST" ? facebookIdentity(facebook_.logIn(name, password), name)
                                    : facebookIdentity(request.parameter(u"x_providerToken"_s), {});
  }
  if (request.method != "POST" || !twitter_.logIn(name, password)) {
    return {};
  }
  const TwitterNetwork::Token token = twitter_.issueAccessToken(name);
  // The id is stored as text because ownerOf() compares it with the stored one. Twitter gives only
  // a name, which serves as nickname and first name; there is no last name or email.
  return Dictionary{{u"provider"_s, provider},   {u"providerUID"_s, QString::number(twitter_.userId(name))},
                    {u"nickname"_s, name},       {u"firstName"_s, name},
                    {u"authToken"_s, token.key}, {u"tokenSecret"_s, token.secret}};
}

Value SocialPages::facebookIdentity(const QString& token, const QString& email) const {
  const Value& session = facebook_.session(token);
  // A token that is unknown, or whose session has a "problem", identifies nobody.
  if (session.isNull() || session.contains(u"problem"_s)) {
    return {};
  }
  const Value person = facebook_.person(session[u"person"_s].toInt64());
  return Dictionary{{u"provider"_s, "facebook"},
                    {u"providerUID"_s, person[u"id"_s].toText()},
                    {u"nickname"_s, person[u"first_name"_s]},
                    {u"firstName"_s, person[u"first_name"_s]},
                    {u"lastName"_s, person[u"last_name"_s]},
                    {u"email"_s, email},
                    {u"authToken"_s, token}};
}

}  // namespace velora::standin
