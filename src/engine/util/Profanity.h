#pragma once
// Finds profane words in short texts such as user names. The words come from a JSON file
// (assets/data/profanity.json: {"words": ["...", ...]}, lower-case letters a-z only).
//
// Matching, per word of the text (a run of letters, digits and the characters @ and $; every
// other character separates words, and so do the digits 2, 6, 8 and 9; the parts of a word
// split at its lower-to-upper case changes are read as words too, "BigShit" -> "Shit"):
//   - case is ignored, and 0 reads as o, 1 as i or l, 3 as e, 4 as a, 5 as s, 7 as t, @ as a,
//     $ as s;
//   - a letter may be repeated ("shiiit"), but never fewer times than the listed word has it,
//     so "as" is not "ass";
//   - the whole word must match a listed word, or a listed word plus "s" or "es": a listed
//     word inside a longer word is no hit ("classic", "Scunthorpe", "assistant" are clean);
//   - digits at the start or end of a word may also be left out ("shit99" -> "shit");
//   - single characters separated by spaces, dots, hyphens or underscores are also read
//     together ("s h i t", "s.h.i.t").
//
// The engine class reports a load error and leaves the filter empty (an empty filter finds
// nothing); the game decides whether that stops it.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProfanityFilter {
public:
    ProfanityFilter() = default;

    /// The word list among the game's assets (AssetFolder::DataDir()/profanity.json).
    static std::filesystem::path DefaultPath();
    /// Longest file LoadFile reads.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    /// Most words a list may hold; the game's list has about a hundred.
    static constexpr size_t kMaxWords = 10000;

    /// Replaces the word list with the file's. On failure the filter is left empty, an error is
    /// logged and `error` (when given) says what was wrong (missing file, bad JSON, a field of
    /// the wrong kind, an entry that is not lower-case letters).
    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    /// The same for JSON text already read.
    bool LoadJson(std::string_view json, std::string* error = nullptr);
    /// Replaces the word list; entries that are not lower-case letters a-z are skipped.
    void SetWords(const std::vector<std::string>& words);

    bool empty() const { return words_.empty(); }
    size_t wordCount() const { return words_.size(); }

    /// Whether the text contains a listed word.
    bool ContainsProfanity(std::string_view text) const;
    /// The listed words found in the text, each once, in order of first appearance.
    std::vector<std::string> FindProfanity(std::string_view text) const;

private:
    struct Run {
        unsigned mask;  // letters this run may stand for (bit 0 = 'a')
        int length;
    };
    struct Word {
        std::string text;
        std::vector<Run> runs;
    };
    /// The first listed word that the candidate (already folded into runs) matches, or -1.
    int MatchRuns(const std::vector<Run>& candidate) const;
    int MatchIn(const std::vector<size_t>& candidates, const std::vector<Run>& candidate,
                std::vector<char>& reach) const;
    void Scan(std::string_view text, bool stopAtFirst, std::vector<std::string>& found) const;

    std::vector<Word> words_;
    /// Indices into words_ by the word's first letter, so a text word is compared only with
    /// listed words it could start like.
    std::array<std::vector<size_t>, 26> byFirstLetter_;
};

}  // namespace engine
