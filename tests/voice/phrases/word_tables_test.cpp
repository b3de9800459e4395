/*
 * Reads each voice language's tab-separated word table and checks that it lists every token that
 * the phrase sweep or the prompts yield. The table reader also checks the form of the lines as it
 * goes.
 */
#include <fstream>

#include "support/paths.h"
#include "support/platform/test_platform.h"
#include "support/voice/token_sweep.h"
#include "voice/phrases/languages.h"

namespace velora::voice {
namespace {

std::set<QString> tokensOfTable(const QString& language) {
  std::ifstream file(test::sourcePath("resources/voice") / (language.toStdString() + ".tsv"));
  std::set<QString> tokens;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with('#')) {
      continue;
    }
    const QStringList fields = QString::fromStdString(line).split(u'\t');
    EXPECT_TRUE((fields.size() == 2 || fields.size() == 3) && !fields.contains(QString())) << line;
    // value(1) is an empty string when the line has one field, so a malformed line fails above
    // without an index out of range here.
    EXPECT_FALSE(fields.value(1).contains(u'_')) << "a token's name would be spoken: " << line;
    EXPECT_TRUE(tokens.insert(fields[0]).second) << "listed twice: " << line;
  }
  return tokens;
}

// A token without a clip is skipped in silence, so nothing else would show one missing.
TEST(WordTables, HaveWordsForEveryTokenThatCanBeSpoken) {
  for (const QString& language : voiceLanguages()) {
    std::set<QString> spoken = test::sweepPhraseTokens(language);
    spoken.merge(test::promptTokens());
    const std::set<QString> listed = tokensOfTable(language);
    QStringList missing;
    // Needs both ranges sorted, as std::set keeps them. Only one direction is checked: a listed
    // token that is never spoken passes.
    std::ranges::set_difference(spoken, listed, std::back_inserter(missing));
    EXPECT_EQ(missing.join(u' '), QString()) << language.toStdString();
  }
}

}  // namespace
}  // namespace velora::voice
