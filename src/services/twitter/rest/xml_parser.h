#pragma once

#include "services/twitter/rest/reply_types.h"

namespace velora::twitter {

/// Reads a reply event by event. Values stay texts, but for the flags "protected", "truncated" and "following" and the
/// number "remaining_hits"; an empty element is an empty text.
ParsedReply parseReply(const QByteArray& xml, ReplyKind kind, RequestType requestType);

}  // namespace velora::twitter
