/*
 * Holds the text of an entry box, filters what is typed into it, and runs its listeners as the
 * edit goes on. Text set by code goes through Set, which repairs and cuts it, while typed text
 * goes through TypeText, which checks each character with Accepts. Both refresh the label before
 * they notify, so a listener finds the display up to date. The focused_ flag gates typing and the
 * editing keys, and DeactivateInputField clears it and reports the end of the edit.
 */
#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

constexpr std::u32string_view kEmailSymbols = U"!#$%&'*+-/=?^_`{|}~.@";

}  // namespace

void InputField::SetText(std::string_view text) {
    Set(text, true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Set(text, false);
}

void InputField::Set(std::string_view text, bool notify) {
    // The cleaned copy is made before text_ is touched, so the argument may be a view of text_
    // itself, as in SetCharacterLimit.
    std::string clean = Utf8::Sanitize(text);
    if (characterLimit_ > 0)
        clean = std::string(Utf8::TruncateCodePoints(clean, static_cast<size_t>(characterLimit_)));
    if (clean == text_) {
        // The label is refreshed even for equal text, as textComponent or placeholder may have
        // been assigned since.
        UpdateLabel();
        return;
    }
    text_ = std::move(clean);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    if (characterLimit_ > 0 && Utf8::CountCodePoints(text_) > static_cast<size_t>(characterLimit_))
        Set(text_, true);
}

bool InputField::Accepts(char32_t c) const {
    // Control characters are refused for every content type; TypeText handles line breaks before
    // it asks.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
            // A minus sign is accepted only as the first character.
            return IsDigit(c) || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c) || (c == '-' && text_.empty())) return true;
            return c == '.' && text_.find('.') == std::string::npos;
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c);
        case ContentType::Name:
            if (IsAsciiLetter(c) || c >= 0x80 || c == '\'') return true;
            // One space between words, none at the start.
            return c == ' ' && !text_.empty() && text_.back() != ' ';
        case ContentType::EmailAddress:
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == '@') return text_.find('@') == std::string::npos;
            return kEmailSymbols.find(c) != std::u32string_view::npos;
    }
    return false;
}

void InputField::TypeText(std::string_view utf8) {
    if (!focused_ || readOnly) return;
    // Each character is checked against the text as it stands by then, so typing "1.2.3" into an
    // empty DecimalNumber field gives "1.23": the second point is skipped and the rest goes on.
    for (char32_t cp : Utf8::Decode(utf8)) {
        if (cp == '\n' || cp == '\r') {
            if (lineType == LineType::MultiLineNewline) {
                cp = '\n';
            } else {
                SubmitKey();
                return;
            }
        } else if (!Accepts(cp)) {
            continue;
        }
        if (characterLimit_ > 0 &&
            Utf8::CountCodePoints(text_) >= static_cast<size_t>(characterLimit_))
            return;
        Utf8::Append(text_, cp);
        UpdateLabel();
        onValueChanged.Invoke(text_);
        // A listener may have ended the edit.
        if (!focused_) return;
    }
}

void InputField::Backspace() {
    if (!focused_ || readOnly || text_.empty()) return;
    text_ = std::string(Utf8::DropLastCodePoint(text_));
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::SubmitKey() {
    if (!focused_) return;
    if (lineType == LineType::MultiLineNewline) {
        // TypeText calls SubmitKey only for the other line types, so the two do not call each
        // other endlessly.
        TypeText("\n");
        return;
    }
    // Runs before the edit ends, so onSubmit comes ahead of onEndEdit. If a listener ends the edit
    // itself, the call below does nothing.
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::CancelEdit() {
    if (!focused_) return;
    // Restoring first lets onEndEdit report the old text. It passes through Set, so a limit
    // lowered during the edit still cuts it.
    Set(textAtFocus_, true);
    DeactivateInputField();
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        return std::string(Utf8::CountCodePoints(text_), '*');
    return text_;
}

void InputField::UpdateLabel() {
    if (Label* label = textComponent.get()) {
        label->SetRichText(false);
        label->SetText(DisplayText());
    }
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::Focus() {
    if (focused_) return;
    focused_ = true;
    // Kept for CancelEdit. The early return above stops a second call during the edit from
    // overwriting it.
    textAtFocus_ = text_;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem& events = EventSystem::Current();
    if (events.currentSelectedGameObject() != &gameObject()) {
        events.SetSelectedGameObject(&gameObject());
    } else {
        // A field that is already selected is focused directly, without running onSelect.
        Focus();
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that calls this again returns at the check
    // and onEndEdit is not repeated.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable() && EventSystem::Current().currentSelectedGameObject() == &gameObject())
        Focus();
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    // Focusing first means that a text change made by an onSelect listener can still be undone by
    // CancelEdit.
    Focus();
    onSelect.Invoke(text_);
}

void InputField::OnDeselect() {
    // Ends the edit first, so onEndEdit runs before onDeselect.
    DeactivateInputField();
    onDeselect.Invoke(text_);
}

void InputField::OnEnable() {
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field destroyed with its screen or scene ends its edit silently: the listeners belong to
    // objects that are going away in the same teardown.
    if (gameObject().destroyRequested()) {
        focused_ = false;
        return;
    }
    DeactivateInputField();
}

}  // namespace engine
