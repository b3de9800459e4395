#pragma once

#include "services/tag/avatar_downloader.h"
#include "services/tag/challenge_request.h"
#include "services/tag/tag_trash_cache.h"

namespace velora::tag {

/// Owns the game's shared objects. Needs the run database, the session and the downloader.
struct TagServices {
  GameConnection connection;
  ChallengeRequest challengeRequest;
  TagTrashCache trashCache;
  AvatarDownloader avatarDownloader;
};

}  // namespace velora::tag
