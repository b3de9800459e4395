/*
 * Decides which clips and property lists each language's pack holds, without making any sound.
 * Tables of names and words are read into sorted maps, and each row becomes one clip or several,
 * depending on who speaks it. The property lists are filled in the same pass as the clips, so that
 * the names in them match the clips' paths. The sounds outside the packs reuse the English table.
 */
#include "tools/voice_packs/pack_contents.h"

#include "platform/files.h"
#include "platform/text.h"

namespace velora::voice_packs {
namespace {

// The locale names the table and the pack, while the voice is what espeak-ng is asked for; they
// differ for "zh-Hans", for example.
struct Language {
  QString locale;
  QString voice;
};

struct Speaker {
  QString name;
  QString variant;
  int pitch;
};

const Language kEnglish{u"en"_s, u"en-us"_s};
const std::vector<Language> kLanguages{kEnglish,
                                       {u"es"_s, u"es"_s},
                                       {u"de"_s, u"de"_s},
                                       {u"ja"_s, u"ja"_s},
                                       {u"fr"_s, u"fr"_s},
                                       {u"it"_s, u"it"_s},
                                       {u"zh-Hans"_s, u"cmn-latn-pinyin"_s}};

const std::vector<Speaker> kAnnouncers{{u"male"_s, u"m3"_s, 45}, {u"female"_s, u"f3"_s, 50}};
const std::vector<Speaker> kTalents{{u"Dario"_s, u"m1"_s, 55}, {u"Mira"_s, u"f2"_s, 60}};

/// From a clip's name to what the synthesiser is given.
using Table = std::map<QString, QString>;

// A row "go", "Go!" gives "Go!"; with a third column "goU" it gives "[[goU]]", and the words serve
// only the reader. Names have to be plain file names because they end up in the clips' paths. When
// a name occurs twice, the later row wins.
Table readTable(const QString& folder, const Language& language) {
  const QString path = u"%1/%2.tsv"_s.arg(folder, language.locale);
  const std::optional<QByteArray> bytes = platform::readFile(path);
  if (!bytes) {
    throw Failure(u"cannot read "_s + path);
  }
  Table table;
  for (const QString& line : QString::fromUtf8(*bytes).split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(u'#')) {
      continue;
    }
    const QStringList columns = line.split(u'\t');
    if (columns.size() < 2 || columns.size() > 3 || !platform::isPlainFileName(columns[0])) {
      throw Failure(u"%1: expected a name, words and perhaps phonemes: %2"_s.arg(path, line));
    }
    table[columns[0]] = columns.size() == 3 ? u"[[%1]]"_s.arg(columns[2]) : columns[1];
  }
  return table;
}

// The voice "de" and the variant "f3" make "de+f3". The start and the applause keep their defaults
// of 0.
Recipe spoken(const Language& language, const Speaker& speaker, const QString& text) {
  return {{{language.voice + u'+' + speaker.variant, text, speaker.pitch}}};
}

// The calls near a goal or a record are cheers rather than reports, so the talents speak them.
bool isInRunPraise(const QString& token) {
  return token.startsWith(u"almost_at_goal") || token.startsWith(u"getting_close_");
}

/// Adds the clip in every speaker's subfolder of `folder`, and answers the speakers' names.
platform::Array addForEach(Pack& pack, const Language& language, const std::vector<Speaker>& speakers,
                           const QString& folder, const Table::value_type& row) {
  platform::Array names;
  for (const Speaker& speaker : speakers) {
    pack.clips.push_back(
        {u"audio/%1/%2/%3.m4a"_s.arg(folder, speaker.name, row.first), spoken(language, speaker, row.second)});
    names.emplace_back(speaker.name);
  }
  return names;
}

// An in-run praise gets four clips, one for each announcer and each talent, but the property list
// names just the talents. The two groups share the folder "voiceover", so their names must differ.
void addVoiceovers(Pack& pack, const Language& language, const Table& table) {
  platform::Dictionary inRunPraises;
  for (const auto& row : table) {
    addForEach(pack, language, kAnnouncers, u"voiceover"_s, row);
    if (isInRunPraise(row.first)) {
      inRunPraises[row.first] = addForEach(pack, language, kTalents, u"voiceover"_s, row);
    }
  }
  pack.propertyLists[u"plists/InRunPraises.plist"_s] = inRunPraises;
}

void addPraises(Pack& pack, const Language& language, const Table& table) {
  platform::Dictionary talents;
  platform::Array encouragements;
  for (const auto& row : table) {
    const auto& [name, text] = row;
    if (name.startsWith(u"encouragement_")) {
      // The count so far picks the speaker, so the talents take turns: Dario, Mira, Dario. Rows
      // come sorted by name, so a new one in the middle changes the speaker of those after it, and
      // these are synthesised anew.
      const Speaker& speaker = kTalents[encouragements.size() % kTalents.size()];
      pack.clips.push_back({u"audio/encouragements/%1.m4a"_s.arg(name), spoken(language, speaker, text)});
      encouragements.emplace_back(name);
    } else {
      talents[name] = addForEach(pack, language, kTalents, u"praises"_s, row);
    }
  }
  pack.propertyLists[u"plists/PraiseTalents.plist"_s] = talents;
  pack.propertyLists[u"plists/Encouragements.plist"_s] = encouragements;
}

// Without words, since it is heard in every language.
Recipe cheer() {
  // The voices overlap on purpose. The applause swells until half its length, 1.4 s, just before
  // the last shout at 1.5 s.
  return {.utterances = {{u"en-us+f3"_s, u"Woo hoo!"_s, 85, 0.1},
                         {u"en-us+m3"_s, u"Hey, hey!"_s, 70, 0.35},
                         {u"en-us+f2"_s, u"Yay!"_s, 90, 0.8},
                         {u"en-us+m1"_s, u"Woo hoo!"_s, 80, 1.1},
                         {u"en-us+f4"_s, u"Wooo!"_s, 95, 1.5}},
          .applauseSec = 2.8};
}

}  // namespace

std::vector<Pack> describePacks(const QString& tableFolder) {
  std::vector<Pack> packs;
  for (const Language& language : kLanguages) {
    // This reference holds only until the next `emplace_back`, so the pack is filled within its
    // own turn of the loop.
    Pack& pack = packs.emplace_back(Pack{.locale = language.locale});
    addVoiceovers(pack, language, readTable(tableFolder, language));
    addPraises(pack, language, readTable(tableFolder + u"/praises"_s, language));
  }
  return packs;
}

std::vector<Clip> describeApplicationSounds(const QString& tableFolder) {
  std::vector<Clip> clips{{u"generic_cheer.m4a"_s, cheer()}};
  const Table words = readTable(tableFolder, kEnglish);
  for (const QString& token : {u"pausing_workout"_s, u"resuming_workout"_s}) {
    // Checked first, so that the message names the token; `at` would throw an exception that does
    // not.
    if (!words.contains(token)) {
      throw Failure(u"the English table lacks "_s + token);
    }
    // Notifications ask for these names. The content is that of any other clip: players go by that.
    for (const Speaker& speaker : kAnnouncers) {
      // The recipe equals that of the English voiceover with the same token and speaker, so both
      // come from one cached file.
      clips.push_back({u"%1_%2.caf"_s.arg(token, speaker.name), spoken(kEnglish, speaker, words.at(token))});
    }
  }
  return clips;
}

}  // namespace velora::voice_packs
