#pragma once

#include <set>

#include <QString>

namespace velora::test {

/// Every token that the builder of one of `voice::voiceLanguages()` says, over all kinds of distances, times, paces,
/// units and goals.
std::set<QString> sweepPhraseTokens(const QString& languageCode);

/// The tokens that are spoken alone and are the same in every language: the workout, near-goal and near-record prompts.
std::set<QString> promptTokens();

}  // namespace velora::test
