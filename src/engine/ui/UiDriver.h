#pragma once
// Drives the widgets of the running app the way a player would: the autoplay run and the UI
// scripts press the screens with it, and tests drive them through engine::testing::UiDriver.
// Widgets are named by object name ("BtnPlay", unique among active objects) or by a path of names
// ("Canvas/Panel/BtnPlay"; the first name may be any object, not only a root).
//
// Click, Type and Submit go through the real pointer path: a press and a release at the centre of
// the widget's screen rectangle, so hit-testing, covering widgets, canvas groups and the
// EventSystem's selection all take part. Each action returns false when it could not do what it
// was asked, with the reason in lastError() (also written to the log as a warning):
//
//   engine::UiDriver ui;
//   ASSERT_TRUE(ui.Click("BtnPlay")) << ui.lastError();
//   EXPECT_EQ(ui.Text("lbl_score"), "1234");
//
// A hidden widget (inactive, not under an enabled canvas, zero-sized or off screen) is not
// pressed at all. A covered or non-interactable one is pressed anyway, exactly as a finger would
// press there, and the action reports the failure; so a test can check that such a press changed
// nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace engine {

class Selectable;

class UiDriver {
public:
    /// Finger id used for the driver's presses.
    int pointerId = 0;

    /// The object named by `nameOrPath`: the only active match, or (for reads and error messages)
    /// the first inactive one when none is active. nullptr when there is none, or when several
    /// active objects match (lastError says which).
    GameObject* FindObject(std::string_view nameOrPath);
    /// The same, among objects that carry a T; returns that T.
    template <class T>
    T* FindWidget(std::string_view nameOrPath) {
        GameObject* go =
            Find(nameOrPath, [](const GameObject& g) { return g.GetComponent<T>() != nullptr; });
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// "Canvas/Panel/BtnPlay" for an object.
    static std::string PathOf(const GameObject& go);

    // ---- Actions.
    /// Press and release at the centre of the widget (a Button, Toggle, or any Selectable).
    bool Click(std::string_view name);
    /// Press and release at a screen point.
    void Tap(glm::vec2 pixel);
    /// Press at the widget's centre, move by `delta` pixels in `steps` moves, release.
    bool Drag(std::string_view name, glm::vec2 delta, int steps = 4);
    /// Focuses the input field with a tap when it is not focused (runs onSelect), then types
    /// `text` after what it holds (onValueChanged per character).
    bool Type(std::string_view name, std::string_view text);
    /// Focuses the input field if needed and presses Return (onSubmit, then onEndEdit).
    bool Submit(std::string_view name);
    /// Taps the toggle when its state differs from `on`.
    bool SetToggle(std::string_view name, bool on);
    /// Sets a reachable slider's value as a drag would (clamped, onValueChanged on change).
    bool SetSlider(std::string_view name, float value);
    /// Scrolls a scroll list to a vertical normalized position (1 top, 0 bottom).
    bool ScrollTo(std::string_view name, float verticalNormalized);

    // ---- Reads (nullopt when the widget is missing; see lastError).
    /// A Label's text, an InputField's text, or the text of the first Label below the object.
    std::optional<std::string> Text(std::string_view name);
    /// What a Label shows (markup removed).
    std::optional<std::string> VisibleText(std::string_view name);
    /// The colour of the object's first Graphic.
    std::optional<Color> ColorOf(std::string_view name);
    std::optional<bool> IsActive(std::string_view name);
    std::optional<bool> IsInteractable(std::string_view name);
    std::optional<bool> ToggleIsOn(std::string_view name);
    std::optional<float> SliderValue(std::string_view name);
    /// Rows of a ScrollRect, or active children with a RectTransform of any other object.
    std::optional<int> RowCount(std::string_view name);
    /// The name of the EventSystem's selected object ("" when none).
    std::string SelectedName() const;

    const std::string& lastError() const { return lastError_; }

private:
    template <class Pred>
    GameObject* Find(std::string_view nameOrPath, Pred pred) {
        return FindImpl(nameOrPath, [&](const GameObject& g) { return pred(g); });
    }
    GameObject* FindImpl(std::string_view nameOrPath,
                         const std::function<bool(const GameObject&)>& pred);
    /// Checks that a tap at the widget's centre would reach it. Fills `centre` when the widget
    /// can be aimed at; returns false with lastError set otherwise. `pressable` tells whether the
    /// press should still be sent (covered or non-interactable widgets are still pressed).
    bool Reach(GameObject& go, Selectable* target, glm::vec2& centre, bool& pressable);
    bool Fail(std::string message);

    std::string lastError_;
};

}  // namespace engine
