/*
 * Loads a word list, folds each word into runs of equal letters, and looks for those words in
 * text. LoadFile reads and logs, LoadJson validates, and SetWords builds words_ together with the
 * first-letter buckets that index into it. A query goes through Scan, which cuts the text into
 * candidates, folds each into runs of letter masks and hands them to MatchRuns and MatchIn. The
 * queries only read the stored list, so the list has to be loaded before they can find anything.
 */
#include "engine/util/Profanity.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/store/AssetFolder.h"
#include "engine/util/DataAsset.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The letter must be within a-z, or the shift count is out of range. 'a' gives 1 and 'c' gives 4.
constexpr unsigned Bit(char letter) {
    return 1u << (letter - 'a');
}

// What a character of the text may stand for, as a set of letters; 0 for a character that
// matches no letter (non-ASCII bytes inside a word).
unsigned MaskOf(char c) {
    if (c >= 'a' && c <= 'z') return Bit(c);
    if (c >= 'A' && c <= 'Z') return Bit(static_cast<char>(c - 'A' + 'a'));
    switch (c) {
        case '0':
            return Bit('o');
        case '1':
            // This is the one ambiguous character; its two-bit mask is why matching compares sets
            // of letters and not single letters.
            return Bit('i') | Bit('l');
        case '3':
            return Bit('e');
        case '4':
            return Bit('a');
        case '5':
            return Bit('s');
        case '7':
            return Bit('t');
        case '@':
            return Bit('a');
        case '$':
            return Bit('s');
        default:
            return 0;
    }
}

bool IsWordChar(char c) {
    // char may be signed, so the byte is converted before it is compared with 0x80.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return true;  // part of a non-ASCII letter: never splits a word
    return MaskOf(c) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsSpacer(char c) {
    return c == ' ' || c == '.' || c == '-' || c == '_';
}

// SetWords depends on this check: it takes w.front() and shifts by each letter, which needs a
// non-empty a-z word.
bool IsListable(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), IsLower);
}

// Longest word the list may hold, in runs; a candidate of many more runs cannot match.
constexpr size_t kMaxWordLength = 40;

}  // namespace

std::filesystem::path ProfanityFilter::DefaultPath() {
    return AssetFolder::DataDir() / "profanity.json";
}

bool ProfanityFilter::LoadFile(const std::filesystem::path& path, std::string* error) {
    // Cleared before anything can fail, so no error path leaves the previous list active.
    words_.clear();
    auto fail = [&](const std::string& what) {
        log::Error("Profanity word list " + path.string() + ": " + what);
        if (error) *error = what;
        return false;
    };
    // The error_code overload reports a missing file through ec instead of throwing.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot read the file (" + ec.message() + ")");
    if (size > kMaxFileBytes) return fail("the file is larger than 1 MiB");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // LoadJson does not log, so its reason is collected here and passed through fail, which logs
    // it with the path even when the caller gave no error string.
    std::string why;
    if (!LoadJson(text, &why)) return fail(why);
    return true;
}

bool ProfanityFilter::LoadJson(std::string_view json, std::string* error) {
    words_.clear();
    auto fail = [&](std::string what) {
        if (error) *error = std::move(what);
        return false;
    };
    const auto doc = ParseJson(json);
    if (!doc) return fail("not valid JSON");
    if (!doc->is_object())
        return fail(std::string("(top level): expected an object, found ") + JsonKindName(*doc));
    if (!doc->contains("words")) return fail("words: missing");
    // Any field besides "words" rejects the file, so a misspelt extra key is reported and not
    // ignored.
    for (const auto& [key, value] : doc->items()) {
        (void)value;
        if (key != "words") return fail(key + ": unknown field");
    }
    const auto& list = (*doc)["words"];
    if (!list.is_array())
        return fail(std::string("words: expected a list, found ") + JsonKindName(list));
    if (list.empty()) return fail("words: expected at least one word, found an empty list");
    if (list.size() > kMaxWords)
        return fail("words: expected at most " + std::to_string(kMaxWords) + " words, found " +
                    std::to_string(list.size()));
    // Words gather in a local list and reach SetWords only after every entry has passed, so one
    // bad entry rejects the whole list.
    std::vector<std::string> words;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& w = list[i];
        const std::string entry = "words[" + std::to_string(i) + "]";
        if (!w.is_string())
            return fail(entry + ": expected a word in lower-case letters a-z, found " +
                        JsonKindName(w));
        const auto& s = w.get_ref<const std::string&>();
        // Checked before the letters, so the entry quoted in the next message is at most
        // kMaxWordLength bytes long.
        if (s.size() > kMaxWordLength)
            return fail(entry + ": expected at most " + std::to_string(kMaxWordLength) +
                        " letters, found " + std::to_string(s.size()));
        if (!IsListable(s))
            return fail(entry + ": expected lower-case letters a-z, found " + DumpJson(w));
        words.push_back(s);
    }
    SetWords(words);
    return true;
}

void ProfanityFilter::SetWords(const std::vector<std::string>& words) {
    words_.clear();
    // The buckets hold indices into words_, so both must be emptied and rebuilt together.
    for (auto& bucket : byFirstLetter_) bucket.clear();
    for (auto& w : words) {
        if (!IsListable(w) || w.size() > kMaxWordLength) continue;
        // The word itself and its plurals.
        for (std::string form : {w, w + "s", w + "es"}) {
            // Each form keeps the plain word as its text, so a plural hit is reported as the
            // listed word.
            Word entry{w, {}};
            for (char c : form) {
                const unsigned m = Bit(c);
                // Equal neighbours share a run: "hill" becomes h x1, i x1, l x2.
                if (!entry.runs.empty() && entry.runs.back().mask == m)
                    ++entry.runs.back().length;
                else
                    entry.runs.push_back({m, 1});
            }
            byFirstLetter_[w.front() - 'a'].push_back(words_.size());
            words_.push_back(std::move(entry));
        }
    }
}

// Whether the candidate's runs can be grouped, in order, one group per run of the word: every
// run of a group may stand for the word run's letter, and the group is at least as long.
int ProfanityFilter::MatchRuns(const std::vector<Run>& c) const {
    // The cap on runs bounds the cost of the matching table for very long candidates.
    if (c.empty() || c.size() > 2 * kMaxWordLength) return -1;
    std::vector<char> reach;
    for (int letter = 0; letter < 26; ++letter) {
        // A candidate starting with '1' searches both the i and the l buckets; other mapped
        // characters search one.
        if (!(c.front().mask & (1u << letter))) continue;
        if (const int hit = MatchIn(byFirstLetter_[letter], c, reach); hit >= 0) return hit;
    }
    return -1;
}

int ProfanityFilter::MatchIn(const std::vector<size_t>& candidates, const std::vector<Run>& c,
                             std::vector<char>& reach) const {
    for (size_t w : candidates) {
        const auto& runs = words_[w].runs;
        // Every word run needs at least one candidate run of its own.
        if (c.size() < runs.size()) continue;
        // The last candidate run must belong to the last word run, so a mismatch there rules the
        // word out before the table is built.
        if (!(c.front().mask & runs.front().mask) || !(c.back().mask & runs.back().mask)) continue;
        const size_t rows = runs.size() + 1, cols = c.size() + 1;
        // reach[j * cols + i]: the first i candidate runs make the first j word runs.
        reach.assign(rows * cols, 0);
        reach[0] = 1;
        for (size_t j = 0; j < runs.size(); ++j) {
            for (size_t i = 0; i < c.size(); ++i) {
                if (!reach[j * cols + i]) continue;
                int total = 0;
                // Extends the group one run at a time and records every end that is long enough,
                // since the right split is not known yet. For "hi1l" against "hill", letting i
                // take the '1' leaves a single l, but ending the i group earlier lets '1' and l
                // make up the two l's.
                for (size_t k = i; k < c.size() && (c[k].mask & runs[j].mask); ++k) {
                    total += c[k].length;
                    if (total >= runs[j].length) reach[(j + 1) * cols + k + 1] = 1;
                }
            }
        }
        // Only a grouping that uses up all candidate runs counts, which is what keeps a listed
        // word inside a longer one from matching.
        if (reach[runs.size() * cols + c.size()]) return static_cast<int>(w);
    }
    return -1;
}

void ProfanityFilter::Scan(std::string_view text, bool stopAtFirst,
                           std::vector<std::string>& found) const {
    // LoadFile and LoadJson clear words_ but not the buckets, so after a failed load this return
    // keeps old bucket indices from being used on an empty words_.
    if (words_.empty()) return;
    std::vector<Run> runs;
    // Checks one candidate word of the text; true when the scan may stop.
    auto check = [&](std::string_view candidate) {
        runs.clear();
        for (char ch : candidate) {
            const unsigned m = MaskOf(ch);
            if (m == 0) return false;  // a character that is no letter at all
            if (!runs.empty() && runs.back().mask == m)
                ++runs.back().length;
            else
                runs.push_back({m, 1});
            // Stops folding as soon as the candidate is too long for MatchRuns to accept.
            if (runs.size() > 2 * kMaxWordLength) return false;
        }
        const int hit = MatchRuns(runs);
        if (hit < 0) return false;
        const std::string& word = words_[static_cast<size_t>(hit)].text;
        if (std::find(found.begin(), found.end(), word) == found.end()) found.push_back(word);
        // When all words are wanted this is false even after a hit, so the callers go on to try
        // the other readings.
        return stopAtFirst;
    };
    // A word and, when digits surround it, the word without them ("shit11").
    auto checkWithDigits = [&](std::string_view w) {
        // The whole word goes first, because its digits may stand for letters.
        if (check(w)) return true;
        size_t a = 0, b = w.size();
        while (a < b && IsDigit(w[a])) ++a;
        while (b > a && IsDigit(w[b - 1])) --b;
        // Skipped when no digit was removed, as that word was just checked, and when the word was
        // all digits and nothing is left.
        if (b - a < w.size() && b > a) return check(w.substr(a, b - a));
        return false;
    };
    auto checkWord = [&](std::string_view w) {
        if (checkWithDigits(w)) return true;
        // The parts between lower-to-upper case changes ("BigShit").
        size_t start = 0;
        bool split = false;
        for (size_t i = 1; i < w.size(); ++i) {
            if (IsLower(w[i - 1]) && IsUpper(w[i])) {
                // "BigHill" is checked as "Big" here and as "Hill" by the final return.
                if (checkWithDigits(w.substr(start, i - start))) return true;
                start = i;
                split = true;
            }
        }
        // Without a split the remainder is the whole word, which has already been checked.
        return split && checkWithDigits(w.substr(start));
    };

    // Single characters with one spacer between them read as one word ("s h i t").
    std::string spaced;
    size_t lastEnd = std::string_view::npos;
    auto flushSpaced = [&] {
        // A lone character was already checked as a word of its own.
        bool stop = spaced.size() >= 2 && check(spaced);
        spaced.clear();
        return stop;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        if (checkWord(word)) return;
        if (word.size() == 1) {
            // lastEnd is the index just past the previous word, so lastEnd + 1 == i means exactly
            // one character lies between them. "a b" joins, while two spaces start a new sequence.
            const bool joined = !spaced.empty() && lastEnd + 1 == i && IsSpacer(text[lastEnd]);
            if (!joined && flushSpaced()) return;
            // Appended after the flush, so a character that does not join the old sequence begins
            // the next one.
            spaced += word;
        } else if (flushSpaced()) {
            return;
        }
        lastEnd = end;
        i = end;
    }
    // The text may end inside a spaced sequence that no later word has flushed.
    flushSpaced();
}

bool ProfanityFilter::ContainsProfanity(std::string_view text) const {
    std::vector<std::string> found;
    Scan(text, true, found);
    return !found.empty();
}

std::vector<std::string> ProfanityFilter::FindProfanity(std::string_view text) const {
    std::vector<std::string> found;
    Scan(text, false, found);
    return found;
}

}  // namespace engine
