/*
 * Turns label markup into styled runs of visible text, and also strips or escapes it. A single
 * left-to-right scan gathers characters into a pending run, and each style change first flushes
 * that run, so text keeps the style in force when it was read. Bold, italic, underline and
 * strikethrough are depth counters, while colour and size are stacks, so closing an inner tag
 * brings back the enclosing style. Text between angle brackets that is not recognised as a tag
 * stays visible. Stripping runs the same parse and joins the text, so both agree on what counts as
 * markup.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {

constexpr std::string_view kNoparseClose = "</noparse>";

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Requiring the whole string to be consumed rejects input such as "12px", and zero or negative
    // values fail too.
    return ec == std::errc() && ptr == s.data() + s.size() && out > 0.f;
}

class Parser {
public:
    std::vector<TextRun> Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (noparse_) {
                size_t end = text.find(kNoparseClose, i);
                if (end == std::string_view::npos) {
                    // An unclosed noparse section runs to the end of the text.
                    current_.text.append(text.substr(i));
                    break;
                }
                current_.text.append(text.substr(i, end - i));
                noparse_ = false;
                i = end + kNoparseClose.size();
                continue;
            }
            if (text[i] == '<') {
                size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos) {
                    std::string_view tag = text.substr(i + 1, close - i - 1);
                    // A candidate holding another '<' is refused, so in "a < b <i>c</i>" the first
                    // '<' is shown as text and the scan still reaches the real <i>.
                    if (tag.find('<') == std::string_view::npos && ApplyTag(tag)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            current_.text.push_back(text[i]);
            ++i;
        }
        Flush();
        return std::move(runs_);
    }

private:
    /// Applies a recognised tag to the style and returns true; false when `tag` is not a tag.
    bool ApplyTag(std::string_view tag) {
        std::string lower = Lower(tag);
        if (lower == "noparse") {
            noparse_ = true;
            return true;
        }
        if (lower == "/noparse") return true;
        if (lower == "br" || lower == "br/" || lower == "br /") {
            current_.text.push_back('\n');
            return true;
        }
        if (Toggle(lower, "b", bold_) || Toggle(lower, "i", italic_) ||
            Toggle(lower, "u", underline_) || Toggle(lower, "s", strike_))
            return true;
        if (lower == "/color") return Pop(colors_);
        if (lower == "/size") return Pop(sizes_);
        std::optional<Color> colour;
        if (lower.rfind("color=", 0) == 0) {
            // The value is cut from the original tag, not the lowered copy; offsets agree because
            // lowering keeps the length.
            std::string_view value = Unquote(std::string_view(tag).substr(6));
            colour = Color::FromName(Lower(value));
            if (!colour && !value.empty() && value.front() == '#') colour = Color::FromHex(value);
        } else if (!lower.empty() && lower.front() == '#') {
            colour = Color::FromHex(tag);
        }
        if (colour) {
            Restyle([&] { colors_.push_back(*colour); });
            return true;
        }
        if (lower.rfind("size=", 0) == 0) {
            std::string_view value = Unquote(std::string_view(tag).substr(5));
            bool percent = !value.empty() && value.back() == '%';
            if (percent) value.remove_suffix(1);
            float size = 0.f;
            // Failing before Restyle leaves the style untouched, and the caller then shows the tag
            // as written.
            if (!ParseNumber(value, size)) return false;
            Restyle([&] { sizes_.push_back({size, percent}); });
            return true;
        }
        return false;
    }

    bool Toggle(const std::string& lower, std::string_view name, int& depth) {
        if (lower == name) {
            Restyle([&] { ++depth; });
            return true;
        }
        if (lower.size() == name.size() + 1 && lower[0] == '/' &&
            std::string_view(lower).substr(1) == name) {
            // Without the guard a stray closing tag would make the depth negative, and the next
            // opening tag would only bring it back to zero.
            if (depth > 0) Restyle([&] { --depth; });
            return true;
        }
        return false;
    }

    template <class Stack>
    bool Pop(Stack& stack) {
        if (!stack.empty()) Restyle([&] { stack.pop_back(); });
        return true;
    }

    template <class Fn>
    void Restyle(Fn change) {
        // Must come before the change, as the pending text belongs to the old style.
        Flush();
        change();
        current_.bold = bold_ > 0;
        current_.italic = italic_ > 0;
        current_.underline = underline_ > 0;
        current_.strikethrough = strike_ > 0;
        current_.color = colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back());
        // The innermost entry wins: in "<size=20>a<size=50%>b</size>c" the runs get 20, 50
        // percent, then 20 again.
        current_.size = sizes_.empty() ? std::nullopt : std::optional<float>(sizes_.back().size);
        current_.sizeIsPercent = !sizes_.empty() && sizes_.back().percent;
    }

    void Flush() {
        if (current_.text.empty()) return;
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            TextRun probe = current_;
            // With the texts made equal, the comparison covers style alone; "a<b></b>c" thus
            // becomes one run "ac".
            probe.text = last.text;
            if (probe == last) {
                last.text += current_.text;
                current_.text.clear();
                return;
            }
        }
        runs_.push_back(current_);
        // Only the text is cleared, so following characters keep the current style.
        current_.text.clear();
    }

    struct Size {
        float size;
        bool percent;
    };
    std::vector<TextRun> runs_;
    TextRun current_;
    bool noparse_ = false;
    int bold_ = 0, italic_ = 0, underline_ = 0, strike_ = 0;
    std::vector<Color> colors_;
    std::vector<Size> sizes_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    // A fresh parser for each call, since Run moves its runs out and leaves its style state
    // behind.
    return Parser().Run(markup);
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (const TextRun& run : Parse(markup)) out += run.text;
    return out;
}

std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Escaping '<' alone is enough because a tag can only start there; "a<b" becomes
        // "a<noparse><</noparse>b".
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace engine
