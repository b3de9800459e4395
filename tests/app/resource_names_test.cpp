#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/paths.h"

namespace velora::app {
namespace {

namespace fs = std::filesystem;

/// A name as the code writes it, and where.
struct Asked {
  std::string name;
  std::string file;
};

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Every string literal of the program's sources that matches `pattern`, whose first group is the name.
std::vector<Asked> askedFor(const std::regex& pattern) {
  std::vector<Asked> names;
  for (const char* folder : {"src", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(test::sourcePath(folder))) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") {
        continue;
      }
      const std::string text = contentsOf(entry.path());
      for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
        names.push_back({(*match)[1].str(), fs::relative(entry.path(), test::sourcePath("")).string()});
      }
    }
  }
  return names;
}

/// "chevron.png", "chevron.jpg" and "chevron" all name images/chevron.svg, as `ui::Image::named` reads them.
std::string imageStem(std::string name) {
  for (const std::string suffix : {".png", ".jpg"}) {
    if (name.ends_with(suffix)) {
      name.resize(name.size() - suffix.size());
    }
  }
  return name;
}

std::set<std::string> imageStems() {
  std::set<std::string> stems;
  const fs::path images = test::sourcePath("resources/images");
  for (const auto& entry : fs::recursive_directory_iterator(images)) {
    if (entry.path().extension() == ".svg") {
      stems.insert(fs::relative(entry.path(), images).replace_extension().string());
    }
  }
  return stems;
}

/// "home_%1_icon" becomes a pattern that some drawing must match, so that a misspelt prefix is caught even where the
/// rest of the name is computed.
bool someMatch(const std::set<std::string>& stems, const std::string& name) {
  const std::regex pattern(std::regex_replace(name, std::regex("%[0-9]"), "[A-Za-z0-9_]+"));
  return std::ranges::any_of(stems, [&](const std::string& stem) { return std::regex_match(stem, pattern); });
}

TEST(ResourceNames, EveryImageTheCodeNamesIsDrawn) {
  const std::set<std::string> stems = imageStems();
  // Names given to the image loader directly, and any literal that names a picture by its old file name.
  std::vector<Asked> names = askedFor(std::regex(R"re(Image::named\(u"([^"]+)"_s)re"));
  const std::vector<Asked> pictures = askedFor(std::regex(R"re(u"([A-Za-z0-9_%@-]+\.(?:png|jpg))"_s)re"));
  names.insert(names.end(), pictures.begin(), pictures.end());
  ASSERT_GT(names.size(), 100U) << "the sources were not found";
  for (const Asked& asked : names) {
    const std::string stem = imageStem(asked.name);
    EXPECT_TRUE(stem.find('%') != std::string::npos ? someMatch(stems, stem) : stems.contains(stem))
        << asked.file << " asks for the image " << asked.name;
  }
}

TEST(ResourceNames, EveryFileTheCodeReadsFromResourcesIsInstalled) {
  // The built folder holds both the checked-in resources and what the build makes, such as clips.
  const fs::path share = test::buildPath("share/velora");
  // A folder joined with a language, such as the screens' translations, may be absent.
  const std::vector<Asked> files = askedFor(std::regex(R"re(resourcePath\(u"([^"%]*[^"%/])"_s)re"));
  ASSERT_FALSE(files.empty()) << "the sources were not found";
  for (const Asked& asked : files) {
    EXPECT_TRUE(fs::exists(share / asked.name)) << asked.file << " reads " << asked.name;
  }
  // Named by parts, so the literal search above cannot see them.
  for (const char* file : {"en", "news/en/WhatsNew.plist", "cc/privacyTerms.plist", "pausing_workout_male.caf",
                           "pausing_workout_female.caf", "resuming_workout_male.caf", "resuming_workout_female.caf"}) {
    EXPECT_TRUE(fs::exists(share / file)) << file;
  }
}

}  // namespace
}  // namespace velora::app
