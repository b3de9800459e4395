/*
 * Turns the tracker's variables, context data and light data into the escaped text of one request.
 * A selection is made first from the kind of hit: light profile, link or plain page view. Each
 * selected variable is then written as a short key and an escaped value, and the nested blocks
 * "mts" and "c" follow. The functions keep no state between calls, so the same input gives the
 * same query.
 */
#include "services/analytics/query_string.h"

#include <QUrl>

#include "platform/date_format.h"

namespace velora::analytics {
namespace {

using namespace var;

constexpr int kMaxHierarchyLength = 255;

/// Which variables and events a hit carries. No filter passes everything.
struct Selection {
  // Also sets the order in which the variables appear in the query.
  const QStringList& names;
  std::optional<QStringList> variables;
  std::optional<QStringList> events;
};

// An unset or empty list means no filter, not a filter that blocks everything. Entries are not
// trimmed, so "a, b" yields "a" and " b".
std::optional<QStringList> listIn(const Variables& variables, const QString& name) {
  const QString text = variables.value(name);
  return text.isEmpty() ? std::nullopt : std::optional(text.split(u','));
}

// A light profile takes precedence over a link. Both kinds add the variables that the hit cannot
// do without to the caller's list, so a narrow list does not drop them. The hit time is added only
// when tracking offline.
Selection selectionFor(const Variables& variables, bool trackOffline) {
  const QStringList hitTime = trackOffline ? QStringList{kTimestamp} : QStringList();
  if (variables.contains(kLightProfileID)) {
    std::optional<QStringList> filter = listIn(variables, kLightTrackVars);
    if (filter) {
      *filter += lightRequiredVarList() + hitTime;
    }
    return {lightVarList(), filter};
  }
  // `handleLinkTracking` sets kPe from a link type, while media hits bring their own kPe; either
  // one makes this a filtered hit.
  if (!variables.contains(kPe) && !variables.contains(kLinkType)) {
    return {accountVarList()};
  }
  const QStringList chosen = listIn(variables, kLinkTrackVars).value_or(accountVarList());
  return {accountVarList(), chosen + hitTime + requiredVarList() + QStringList{kResolution, kColorDepth},
          listIn(variables, kLinkTrackEvents)};
}

// A numbered variable keeps its number behind the short key of its family: "prop12" becomes "c12"
// and "cVar48" becomes "v48". Other names are looked up whole, and a name without an entry is sent
// as it is.
QString wireKey(const QString& name) {
  static const QHash<QString, QString> kKeys = {{kDynamicVariablePrefix, u"D"_s},
                                                {kVisitorID, u"vid"_s},
                                                {kCharSet, u"ce"_s},
                                                {kVisitorNamespace, u"ns"_s},
                                                {kPageURL, u"g"_s},
                                                {kReferrer, u"r"_s},
                                                {kCurrencyCode, u"cc"_s},
                                                {kTimestamp, u"ts"_s},
                                                {kChannel, u"ch"_s},
                                                {kTransactionID, u"xact"_s},
                                                {kCampaign, u"v0"_s},
                                                {kRetrieveLightProfiles, u"mtsr"_s},
                                                {kResolution, u"s"_s},
                                                {kColorDepth, u"c"_s},
                                                {kLightIncrementBy, u"mti"_s},
                                                {kLightStoreForSeconds, u"mtss"_s},
                                                {kLightProfileID, u"mtp"_s},
                                                {kDeleteLightProfiles, u"mtsd"_s},
                                                {u"prop"_s, u"c"_s},
                                                {u"cVar"_s, u"v"_s},
                                                {u"hier"_s, u"h"_s},
                                                {u"list"_s, u"l"_s}};
  const QString family = familyOf(name);
  return family.isEmpty() ? kKeys.value(name, name) : kKeys[family] + name.mid(family.size());
}

/// Empty when the variable is not to be sent.
QString wireValue(const QString& name, const Variables& variables, const Selection& selection) {
  const QString value = variables.value(name);
  if (value.isEmpty() || (selection.variables && !selection.variables->contains(name))) {
    return {};
  }
  // Events are compared as whole entries. If none is left, the result is empty and the variable is
  // left out.
  if (name == kEvents && selection.events) {
    QStringList events = value.split(u',');
    events.removeIf([&](const QString& event) { return !selection.events->contains(event); });
    return escape(events.join(u','));
  }
  // `track` does not clear these two after a hit, so without this check they would go out with
  // later hits that have no light profile.
  const bool isLightSetting = name == kLightStoreForSeconds || name == kLightIncrementBy;
  if (isLightSetting && (!variables.contains(kLightProfileID) || value == u"0")) {
    return {};
  }
  // This is a dictionary stored as property list text. `getQueryString` has already merged its
  // entries into the context data, which goes out as the "c" block.
  if (name == kContextData && value.contains(u"DOCTYPE")) {
    return {};
  }
  // Cut before escaping, so that the cut cannot fall inside a percent sequence. The escaped text
  // may be longer than the limit.
  if (familyOf(name) == u"hier") {
    return escape(platform::leftWholeCharacters(value, kMaxHierarchyLength));
  }
  // Those were escaped piece by piece when they were put together.
  return name.startsWith(u"pev") ? value : escape(value);
}

QString withoutContextPrefix(QString name) {
  return name.remove(kContextData + u'.');
}

// Handles one level of names and calls itself for each group with the prefix taken off, so a.b = 1
// and a.c = 2 share one group: "&a.&b=1&c=2&.a". The recursion ends because every step removes one
// dot.
QString printNested(const ContextData& data) {
  QString text;
  for (auto entry = data.begin(); entry != data.end();) {
    const qsizetype dot = entry.key().indexOf(u'.');
    if (dot < 0) {
      text += u'&' + escape(entry.key()) + u'=' + escape(entry.value());
      ++entry;
      continue;
    }
    // Sorted by name, the members of a group follow each other.
    const QString prefix = entry.key().left(dot + 1);
    ContextData members;
    for (; entry != data.end() && entry.key().startsWith(prefix); ++entry) {
      members[entry.key().mid(prefix.size())] = entry.value();
    }
    // Both texts go into one `arg` call because an escaped prefix such as "my%20group" contains a
    // percent sign and digits, which a second call could take for a placeholder.
    text += u"&%1.%2&.%1"_s.arg(escape(prefix.chopped(1)), printNested(members));
  }
  return text;
}

// Without members the whole block is dropped, so no bare "&c.&.c" is sent.
QString block(const QString& key, const QString& members) {
  return members.isEmpty() ? QString() : u"&%1.%2&.%1"_s.arg(key, members);
}

}  // namespace

// Works on the UTF-8 bytes, so a space becomes "%20" and "é" becomes "%C3%A9". The tilde has to be
// named because Qt leaves it alone by default.
QString escape(const QString& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(text, "*/@", "~"));
}

// Bytes that are not valid UTF-8 give a null string instead of replacement characters. A plus sign
// stays a plus sign.
QString unescape(const QString& text) {
  const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
  return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString();
}

// The weekday moves down by one and 1 wraps round to 7, so 4 gives 3. The offset changes sign: two
// hours east of UTC is 7200 seconds and gives -120.
QString formattedTimestamp(platform::Date date) {
  const QDateTime local = platform::dateTimeFromDate(date);
  const int dayOfWeek = platform::DateFormat(u"e"_s).format(date).toInt();
  return platform::stringWithFormat(u"%d/%d/%@ %d %d"_s, local.date().day(), local.date().month() - 1,
                                    platform::DateFormat(u"yyyy H:m:s"_s).format(date),
                                    dayOfWeek == 1 ? 7 : dayOfWeek - 1, local.offsetFromUtc() / -60);
}

QString queryString(const Variables& variables, const ContextData& contextData, const ContextData& retrieveLightData,
                    bool trackOffline) {
  const Selection selection = selectionFor(variables, trackOffline);
  QString query;
  for (const QString& name : selection.names) {
    if (const QString value = wireValue(name, variables, selection); !value.isEmpty()) {
      query += u'&' + wireKey(name) + u'=' + value;
    }
  }
  if (!variables.contains(kLightProfileID)) {
    query += block(u"mts"_s, serializeToQueryString(retrieveLightData, selection.variables));
  }

  std::optional<QStringList> contextFilter = selection.variables;
  if (contextFilter) {
    // `serializeToQueryString` compares names without the context prefix, so the filter has to
    // lose it too. An entry that is just kContextData has no dot behind it and stays, which lets
    // all context data pass.
    std::ranges::transform(*contextFilter, contextFilter->begin(), withoutContextPrefix);
  }
  return query + block(u"c"_s, serializeToQueryString(contextData, contextFilter));
}

// Names that differ only by the context prefix become one entry, and the one that sorts later
// wins.
QString serializeToQueryString(const ContextData& data, const std::optional<QStringList>& filter) {
  ContextData passing;
  for (const auto& [fullName, value] : data.asKeyValueRange()) {
    const QString name = withoutContextPrefix(fullName);
    if (!filter || filter->contains(name) || filter->contains(kContextData)) {
      passing[name] = value;
    }
  }
  return printNested(passing);
}

}  // namespace velora::analytics
