#pragma once
// A one-line (or multi-line) text entry box.
//
// Focus: selecting the field (a tap on it, or ActivateInputField) focuses it and runs onSelect;
// while focused, text typed through EventSystem::TypeText goes into it, each accepted character
// running onValueChanged. Return (or keypad Enter) on a single-line field runs onSubmit and then
// ends the edit; ending the edit in any way (Return, a tap elsewhere, another selection, the
// field being disabled or hidden, DeactivateInputField) runs onEndEdit once. A field destroyed
// while focused (its scene unloading) ends without onEndEdit. Escape restores the text the
// field had when it was focused and ends the edit.
//
// Text: `text()` is only what was entered or set, never the placeholder. The `placeholder`
// graphic (a hint such as "Enter e-mail") is shown exactly while the text is empty. The
// `textComponent` label shows the text (stars for passwords) with its rich text switched off,
// so nothing typed can become markup.
//
// characterLimit counts code points (0 = no limit): typing stops at the limit and SetText cuts
// longer text. contentType filters typed characters (not text set by code).

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the character limit, malformed UTF-8 repaired); onValueChanged runs
    /// when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    int characterLimit() const { return characterLimit_; }
    /// 0 or less means no limit; a lower limit cuts the current text (and notifies).
    void SetCharacterLimit(int limit);

    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;

    Ref<Label> textComponent;
    Ref<Graphic> placeholder;

    UiEvent<const std::string&> onSelect;
    UiEvent<const std::string&> onDeselect;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    /// Selects and focuses the field (when active and interactable).
    void ActivateInputField();
    /// Ends the edit: unfocuses and runs onEndEdit when the field was focused.
    void DeactivateInputField();
    bool isFocused() const { return focused_; }

    // ---- Editing; the EventSystem routes typing and keys here while the field is focused.
    /// Inserts typed text at the end, character by character, subject to the content type and
    /// the limit. A line break submits a single-line field (the rest is dropped).
    void TypeText(std::string_view utf8);
    /// Deletes the last character.
    void Backspace();
    /// Return / keypad Enter.
    void SubmitKey();
    /// Escape.
    void CancelEdit();

    /// The text the label shows: the text, or one '*' per character for passwords and pins.
    std::string DisplayText() const;
    /// Writes the display text into textComponent and shows or hides the placeholder.
    void UpdateLabel();

    /// A tap on a field that is still selected after its edit ended focuses it again.
    void OnPointerDown(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    bool Accepts(char32_t cp) const;
    void Focus();

    std::string text_;
    std::string textAtFocus_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
