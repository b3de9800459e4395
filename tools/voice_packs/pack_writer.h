#pragma once

#include "tools/voice_packs/clip_cache.h"
#include "tools/voice_packs/pack_contents.h"

/// Each takes clips that the cache already holds, replaces what was there, and throws `Failure`.
namespace velora::voice_packs {

void writeClips(const std::vector<Clip>& clips, const ClipCache& cache, const QString& folder);

/// Writes the pack as the folder of its locale inside `parent`.
void writePackFolder(const Pack& pack, const ClipCache& cache, const QString& parent);

/// Writes that folder as a zip archive inside `parent`. The same clips give the same bytes, and so the same entity tag.
void writePackArchive(const Pack& pack, const ClipCache& cache, const QString& parent);

}  // namespace velora::voice_packs
