/*
 * Checks the profanity filter against two kinds of word list: the one at the default path, loaded
 * once and shared by the text tables, and short lists set by hand to isolate a single matching
 * rule. The tables pin both directions, disguised spellings that must be found and harmless words
 * that merely contain a listed one. A further table writes broken list files to the temp directory
 * and expects a failed load to report its reason, log an error and leave nothing of the earlier
 * list behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/headless/Harness.h"
#include "engine/util/Profanity.h"

using engine::ProfanityFilter;

namespace {

// The list is read on the first call and kept for the rest of the run, so a load failure is
// reported in whichever test calls first. Later tests then merely see wrong matches.
const ProfanityFilter& GameList() {
    static const ProfanityFilter filter = [] {
        ProfanityFilter f;
        std::string error;
        EXPECT_TRUE(f.LoadFile(ProfanityFilter::DefaultPath(), &error)) << error;
        return f;
    }();
    return filter;
}

struct TextCase {
    const char* text;
    bool profane;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ProfanityTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProfanityTest, FindsListedWordsAndOnlyThose) {
    EXPECT_EQ(GameList().ContainsProfanity(GetParam().text), GetParam().profane) << GetParam().text;
}

// Digits and signs stand in for letters: in "5h1t" the 5 reads as s and the 1 as i, and in "sh17"
// the 7 reads as t. Stretched letters, separators between single letters and a plural ending still
// match.
INSTANTIATE_TEST_SUITE_P(
    Profane, ProfanityTest,
    ::testing::Values(TextCase{"shit", true}, TextCase{"SHIT", true}, TextCase{"Sh1t", true},
                      TextCase{"5h1t", true}, TextCase{"$hit", true}, TextCase{"@ss", true},
                      TextCase{"a55", true}, TextCase{"sh17", true}, TextCase{"b1tch", true},
                      TextCase{"fvck", false},  // not a listed substitution
                      TextCase{"shiiiiit", true}, TextCase{"FUUUUCK", true},
                      TextCase{"f.u.c.k", true}, TextCase{"f u c k", true},
                      TextCase{"s_h_i_t", true}, TextCase{"BigShit", true},
                      TextCase{"shit99", true}, TextCase{"shit11", true}, TextCase{"asses", true},
                      TextCase{"bitches", true}, TextCase{"fucking", true},
                      TextCase{"bullsh1t", true}, TextCase{"bu11shit", true},
                      TextCase{"assh0le", true}, TextCase{"you are a bitch", true},
                      TextCase{"Nova the w4nk3r", true}, TextCase{"(cunt)", true}));

// Joining across gaps works for single letters only: "f u c k" is found above, but "shi t" has a
// piece of three letters and stays clean.
INSTANTIATE_TEST_SUITE_P(
    Clean, ProfanityTest,
    ::testing::Values(TextCase{"classic", false}, TextCase{"Scunthorpe", false},
                      TextCase{"assistant", false}, TextCase{"as", false}, TextCase{"Nova", false},
                      TextCase{"Cassandra", false}, TextCase{"pass", false},
                      TextCase{"grass", false}, TextCase{"Dickens", false},
                      TextCase{"cocktail", false}, TextCase{"Titanic", false},
                      TextCase{"therapist", false}, TextCase{"grape", false},
                      TextCase{"document", false}, TextCase{"Matsushita", false},
                      TextCase{"Penistone", false}, TextCase{"s h i p", false}, TextCase{"", false},
                      TextCase{"12345", false}, TextCase{"StarPilot_07", false},
                      TextCase{"sh", false}, TextCase{"shi t", false}));

TEST(ProfanityFilterTest, ReportsEachFoundWordOnceInOrder) {
    // "sh1t" counts as the listed "shit" already found, so it adds nothing, and "FUCK" comes back
    // in the list's lower case.
    EXPECT_EQ(GameList().FindProfanity("shit, FUCK and more sh1t"),
              (std::vector<std::string>{"shit", "fuck"}));
    EXPECT_TRUE(GameList().FindProfanity("Captain Nova").empty());
}

TEST(ProfanityFilterTest, RepeatedLettersNeverFallShortOfTheListedWord) {
    ProfanityFilter f;
    f.SetWords({"ass", "darn"});
    // A run may be longer than in the list but not shorter: "as" has one s where "ass" needs two,
    // while "aaasssss" has enough of both letters.
    EXPECT_FALSE(f.ContainsProfanity("as"));
    EXPECT_TRUE(f.ContainsProfanity("ass"));
    EXPECT_TRUE(f.ContainsProfanity("aaasssss"));
    EXPECT_TRUE(f.ContainsProfanity("DARNS"));
    // "DARNS" matches as a plural; "ed" is no plural ending, so the listed word inside "darned"
    // does not count.
    EXPECT_FALSE(f.ContainsProfanity("darned"));
    EXPECT_FALSE(f.ContainsProfanity("dan"));
}

TEST(ProfanityFilterTest, SetWordsSkipsEntriesThatAreNotLowerCaseLetters) {
    ProfanityFilter f;
    f.SetWords({"Darn", "d4rn", "", "heck"});
    EXPECT_EQ(f.wordCount(), 3u);  // "heck" and its two plural forms
    EXPECT_TRUE(f.ContainsProfanity("HECK"));
}

TEST(ProfanityFilterTest, LongTextIsScannedWhole) {
    std::string clean;
    while (clean.size() < (1u << 20)) clean += "classic assistant ";
    EXPECT_FALSE(GameList().ContainsProfanity(clean));
    // The cut leaves 5555 whole chunks of 18 characters plus "classic as", which is clean, so the
    // hit can only come from the word at the end.
    EXPECT_TRUE(GameList().ContainsProfanity(clean.substr(0, 100000) + " shit"));
    EXPECT_FALSE(GameList().ContainsProfanity(std::string(1u << 20, 's')));
}

struct BadFileCase {
    const char* name;
    std::string content;  // "" with missing = true: no file at all
    bool missing;
    const char* error;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfanityLoadTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(ProfanityLoadTest, BadWordListIsReportedAndLeavesTheFilterEmpty) {
    const auto c = GetParam();
    engine::testing::Harness h;
    const auto path = std::filesystem::temp_directory_path() /
                      (std::string("orvan-profanity-") + c.name + ".json");
    // A file left by an aborted run would otherwise make the "missing" case find something.
    std::filesystem::remove(path);
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // LoadFile reads it.
    if (!c.missing) std::ofstream(path) << c.content;

    ProfanityFilter f;
    // Starting with a word in place shows that the failed load cleared the filter, not that it was
    // empty all along.
    f.SetWords({"shit"});
    std::string error;
    EXPECT_FALSE(f.LoadFile(path, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(f.empty());
    EXPECT_FALSE(f.ContainsProfanity("shit"));
    EXPECT_TRUE(h.log().Contains("Profanity word list", engine::log::Level::Error));
    std::filesystem::remove(path);
}

// A bad entry fails the whole file, whereas SetWords just skips it. The index in the message
// counts from zero, so the 7 after "darn" is words[1]. The names become both test names and file
// names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfanityLoadTest,
    ::testing::Values(BadFileCase{"missing", "", true, "cannot read"},
                      BadFileCase{"notJson", "{words: [", false, "not valid JSON"},
                      BadFileCase{"noList", "{\"list\": []}", false, "words: missing"},
                      BadFileCase{"notAList", "{\"words\": \"shit\"}", false, "words: expected a list, found a string"},
                      BadFileCase{"empty", "{\"words\": []}", false, "empty"},
                      BadFileCase{"number", "{\"words\": [\"darn\", 7]}", false, "words[1]"},
                      BadFileCase{"upperCase", "{\"words\": [\"Darn\"]}", false, "words[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfanityFilterTest, TheGamesListLoadsFromTheSourceTree) {
    // The count includes the plural forms, so it is larger than the number of entries in the file.
    EXPECT_GT(GameList().wordCount(), 50u);
    EXPECT_TRUE(std::filesystem::exists(ProfanityFilter::DefaultPath()));
}

}  // namespace
