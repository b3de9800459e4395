#pragma once

#include "services/twitter/rest/reply_types.h"

namespace velora::twitter {

/// Reads a reply with a pull reader, into richer types than `parseReply`: ids and counts are numbers, and "created_at"
/// of a status or a message is a date. An empty element and an unreadable date get no entry.
ParsedReply parseTypedReply(const QByteArray& xml, ReplyKind kind, RequestType requestType, const QString& url = {});

}  // namespace velora::twitter
