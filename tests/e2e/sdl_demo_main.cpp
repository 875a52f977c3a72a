// orvan_sdl_demo: a small scene in the desktop window, for the screenshot test and the render
// benchmark. A camera looks at a row of shapes and a procedural ship, with a particle burst,
// speed lines and a bullet trailing across; over it a HUD canvas (1080 x 1920 reference, scaled
// to the window) with a bar, a score label, a radial countdown, a toggle, a slider, an input
// field, a scroll list and a button, plus an immediate-mode tint band.
//
//   orvan_sdl_demo [--screenshot FILE] [--frames N] [--click X,Y,FRAME]... [--type TEXT,FRAME]
//                  [--resize W,H,FRAME] [--wheel X,Y,NOTCHES,FRAME]
//                  [--drag X0,Y0,X1,Y1,FRAME] [--press X,Y,FRAME] [--touch X,Y,FRAME]
//                  [--key escape|return|kpenter,FRAME] [--bench] [--size W,H]
//                  [--close FRAME] [--busy UNTIL_FRAME] [--grace SECONDS] [--sprites]
//
// --sprites draws the HUD's images with the game's sprites (assets/sprites) instead of plain
// coloured rectangles, for the benchmark that compares the two.
//
// It prints "rect NAME x y w h" (window pixels, y down) for each HUD widget at the end, "click
// NAME" when a button fires, "field NAME TEXT" for the input field, "scroll NAME POSITION" for
// the scroll list's vertical position, "submit NameField TEXT" when the field is submitted, "key
// Escape" for the back key, and with --bench "bench
// frames N fps F game_ms G draw_ms D".

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralShipMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Turns its object about the y axis at a rate per second, not per frame: multiplying by the
// frame's delta time gives a full turn in 8 seconds at 45 degrees per second, whatever the frame
// rate.
class Spinner : public Behaviour {
public:
    float degreesPerSecond = 45.f;
    void Update() override { transform().Rotate({0.f, degreesPerSecond * Time::deltaTime, 0.f}); }
};

// Flies back and forth across the scene so its trail has something to show.
class BulletMover : public Behaviour {
public:
    // The position is computed afresh from the running time, so no error builds up from frame to
    // frame. x swings between -4 and 4 and z between 0 and 2 at a fixed height of 1.2, a flat
    // ellipse closed about every 3.14 seconds. At time 0 the bullet is at x 0, z 2.
    void Update() override {
        const float t = static_cast<float>(Time::time);
        transform().SetPosition(
            {-4.f + 8.f * (0.5f + 0.5f * std::sin(t * 2.f)), 1.2f, 1.f + std::cos(t * 2.f)});
    }
};

// Reports the device's back key, as a screen that closes on it would see it.
class BackKeyWatcher : public Behaviour {
public:
    // Flushes at once because stdout is fully buffered when it goes to a pipe or file; a reader
    // following the run would otherwise get the line late.
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) {
            std::printf("key Escape\n");
            std::fflush(stdout);
        }
    }
};

// A HUD rectangle pinned by its top-left corner at (x, y) from the canvas's top-left, in
// reference units.
RectTransform& Place(RectTransform& parent, const std::string& name, float x, float y, float w,
                     float h) {
    // Both anchors sit on the parent's top-left corner, so the size delta is the plain width and
    // height. The UI's y axis points up, hence the negated y: a widget placed at (40, 1180) gets
    // the anchored position (40, -1180).
    auto& rt = RectTransform::Create(name, parent);
    rt.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rt.SetPivot({0.f, 1.f});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, -y});
    return rt;
}

// Adds a white label that fills `parent`, as a child named after it with "_Text" appended. The
// label is returned so that the caller can change it further: the name field's hint is recoloured
// and the fire button's caption made bold.
Label& Caption(RectTransform& parent, const std::string& text, float size,
               TextAlignment align = TextAlignment::Center) {
    auto& rt = RectTransform::Create(parent.name() + "_Text", parent);
    rt.StretchToParent();
    auto& label = rt.gameObject().AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.alignment = align;
    label.SetColor(Color::white);
    return label;
}

// Creates a root object with one renderer. Each colour becomes one entry of the renderer's
// material list, in the order given.
void MeshObject(const std::string& name, MeshRenderer::Primitive p, glm::vec3 pos, glm::vec3 size,
                std::vector<Color> colors) {
    auto& go = GameObject::Create(name, nullptr);
    go.transform().SetPosition(pos);
    auto& r = go.AddComponent<MeshRenderer>();
    r.primitive = p;
    r.size = size;
    r.materials.assign(colors.begin(), colors.end());
}

// Names of the widgets whose rectangles main prints after the run. They are looked up by object
// name, so each entry must match the name given to Place; a name that is not found is skipped
// without a message.
std::vector<std::string> gWidgets;
// --sprites: the HUD's images show the game's sprites instead of plain coloured rectangles.
bool gSprites = false;

// Builds the whole scene and the HUD. It is handed to the App as the scene's build function and
// reads gSprites, so the arguments must be parsed before the scene is loaded.
void BuildScene() {
    auto& cam = GameObject::Create("Main Camera", nullptr);
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.f, 4.f, -9.f});
    // Comes after SetPosition because the direction to look in depends on where the camera stands.
    cam.transform().LookAt({0.f, 0.5f, 2.f});
    cam.AddComponent<Camera>().fieldOfView = 60.f;

    MeshObject("Floor", MeshRenderer::Primitive::Box, {0.f, -0.6f, 4.f}, {12.f, 0.2f, 16.f},
               {Color(0.16f, 0.2f, 0.3f)});
    MeshObject("Crate", MeshRenderer::Primitive::Box, {-3.f, 0.f, 2.f}, {1.f, 1.f, 1.f},
               {Color(0.9f, 0.55f, 0.2f)});
    MeshObject("Orb", MeshRenderer::Primitive::Sphere, {-1.5f, 0.f, 4.f}, {1.2f, 1.2f, 1.2f},
               {Color(0.3f, 0.8f, 0.4f)});
    MeshObject("Pill", MeshRenderer::Primitive::Capsule, {1.5f, 0.5f, 4.f}, {0.8f, 0.8f, 0.8f},
               {Color(0.8f, 0.3f, 0.7f)});
    MeshObject("Pillar", MeshRenderer::Primitive::Cylinder, {3.f, 0.4f, 2.f}, {0.8f, 1.f, 0.8f},
               {Color(0.4f, 0.6f, 0.95f)});

    // The mesh is registered under the name that the ship's renderer asks for through meshName;
    // the two strings must stay the same. The seed is a constant, so the ship's parameters do not
    // depend on the run.
    MeshLibrary::Current().Add("ship:demo",
                               ProceduralShipMesh::Make(ProceduralShipMesh::Params::FromSeed(7)));
    auto& ship = GameObject::Create("Ship", nullptr);
    ship.transform().SetPosition({0.f, 0.3f, 0.f});
    ship.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    auto& sr = ship.AddComponent<MeshRenderer>();
    sr.primitive = MeshRenderer::Primitive::Named;
    sr.meshName = "ship:demo";
    sr.materials = {Color(0.85f, 0.87f, 0.9f), Color(0.85f, 0.2f, 0.2f), Color(0.2f, 0.7f, 1.f),
                    Color(1.f, 0.6f, 0.1f)};
    ship.AddComponent<Spinner>();

    auto& sparks = GameObject::Create("Sparks", nullptr);
    sparks.transform().SetPosition({-1.5f, 1.f, 4.f});
    // The target lies straight above the emitter, so the burst's cone opens upwards. With 30
    // particles a second living 1.5 seconds, about 45 are in the air once it has settled.
    sparks.transform().LookAt({-1.5f, 5.f, 4.f});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.startSpeed = 1.5f;
    ps.startLifetime = 1.5f;
    ps.startSize = 0.25f;
    ps.rateOverTime = 30.f;
    ps.coneAngle = 60.f;
    ps.startColor = {1.f, 0.85f, 0.3f, 0.9f};

    // A child of the camera, so the lines keep their place in view wherever the camera goes. The
    // emitter sits 20 units ahead and is turned half round, so its particles fly back towards the
    // viewer.
    auto& lines = GameObject::Create("SpeedLines", &cam.transform());
    lines.transform().SetLocalPosition({0.f, 0.f, 20.f});
    lines.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    auto& sl = lines.AddComponent<ParticleSystem>();
    // Speed times lifetime is 25 x 0.8 = 20 units, just the distance from the emitter to the
    // camera: a line on the axis ends as it arrives. Changing the emitter's distance means
    // changing one of these two as well.
    sl.startSpeed = 25.f;
    sl.startLifetime = 0.8f;
    sl.startSize = 0.4f;
    sl.rateOverTime = 40.f;
    sl.coneAngle = 70.f;
    sl.startColor = {0.8f, 0.9f, 1.f, 0.6f};

    auto& bullet = GameObject::Create("Bullet", nullptr);
    auto& br = bullet.AddComponent<MeshRenderer>();
    br.primitive = MeshRenderer::Primitive::Sphere;
    br.size = {0.2f, 0.2f, 0.2f};
    br.materials = {Color(1.f, 1.f, 0.6f)};
    auto& trail = bullet.AddComponent<TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.18f;
    bullet.AddComponent<BulletMover>();

    // ---- HUD.
    auto& canvas = RectTransform::Create("HUD");
    canvas.gameObject().AddComponent<Canvas>();
    // The HUD's positions and sizes below are in these reference units, not window pixels; the
    // scaler fits them to the window, so the layout code needs no window size.
    canvas.gameObject().AddComponent<CanvasScaler>().referenceResolution = {1080.f, 1920.f};

    auto& bar = Place(canvas, "TopBar", 0.f, 0.f, 1080.f, 140.f);
    bar.gameObject().AddComponent<Image>().SetColor(Color(0.f, 0.f, 0.f, 0.55f));
    auto& score = Place(canvas, "Score", 40.f, 20.f, 600.f, 100.f);
    auto& scoreLabel = score.gameObject().AddComponent<Label>();
    scoreLabel.SetText("<b>Score</b> 12,345");
    scoreLabel.SetFontSize(64.f);
    scoreLabel.alignment = TextAlignment::Left;

    auto& ring = Place(canvas, "Countdown", 880.f, 10.f, 120.f, 120.f);
    auto& ringImage = ring.gameObject().AddComponent<Image>();
    ringImage.type = Image::Type::Filled;
    ringImage.fillMethod = Image::FillMethod::Radial360;
    ringImage.fillOrigin = 2;
    // Shows 0.7 of the circle, that is 252 of 360 degrees.
    ringImage.SetFillAmount(0.7f);
    ringImage.SetColor(Color(1.f, 0.8f, 0.1f, 0.9f));

    auto& toggleRt = Place(canvas, "SoundToggle", 40.f, 1180.f, 90.f, 90.f);
    toggleRt.gameObject().AddComponent<Image>().SetColor(Color(0.2f, 0.2f, 0.25f));
    auto& toggle = toggleRt.gameObject().AddComponent<Toggle>();
    auto& check = RectTransform::Create("SoundToggle_Check", toggleRt);
    // The anchors span the middle 60 percent of the box in both directions. With a zero size delta
    // the mark is 0.6 x 90 = 54 units square and follows the box if its size changes.
    check.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    check.SetSizeDelta({0.f, 0.f});
    auto& mark = check.gameObject().AddComponent<Image>();
    mark.SetColor(Color(0.3f, 1.f, 0.4f));
    // The mark lies over the box but is no pointer target, so a click on it is left to the box's
    // own image, beside the Toggle.
    mark.SetRaycastTarget(false);
    // Set before SetIsOn, so the toggle already knows its mark when the state is applied.
    toggle.graphic = &mark;
    toggle.SetIsOn(true);

    auto& sliderRt = Place(canvas, "VolumeSlider", 180.f, 1200.f, 520.f, 50.f);
    sliderRt.gameObject().AddComponent<Image>().SetColor(Color(0.25f, 0.25f, 0.3f));
    auto& slider = sliderRt.gameObject().AddComponent<Slider>();
    auto& fill = RectTransform::Create("VolumeSlider_Fill", sliderRt);
    fill.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    fill.SetSizeDelta({0.f, 0.f});
    auto& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.SetColor(Color(0.3f, 0.6f, 1.f));
    // As with the toggle's mark, the fill must not take the pointer from the track, which carries
    // the Slider.
    fillImage.SetRaycastTarget(false);
    // Connected before SetValue, so the first value finds the rectangle it has to show.
    slider.fillRect = &fill;
    slider.SetValue(0.6f);

    auto& fieldRt = Place(canvas, "NameField", 40.f, 1300.f, 660.f, 100.f);
    fieldRt.gameObject().AddComponent<Image>().SetColor(Color(0.95f, 0.95f, 0.95f));
    auto& field = fieldRt.gameObject().AddComponent<InputField>();
    // The hint and the typed text are two labels over the same field, handed to the InputField
    // below as placeholder and text component.
    auto& hint = Caption(fieldRt, "Enter name", 48.f, TextAlignment::Left);
    hint.SetColor(Color(0.5f, 0.5f, 0.5f));
    auto& textRt = RectTransform::Create("NameField_Value", fieldRt);
    textRt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With stretched anchors the size delta is added to the parent's size, so -30 makes the text
    // 660 - 30 = 630 units wide and keeps it off the field's ends.
    textRt.SetSizeDelta({-30.f, 0.f});
    auto& text = textRt.gameObject().AddComponent<Label>();
    text.SetFontSize(48.f);
    text.alignment = TextAlignment::Left;
    text.SetColor(Color(0.1f, 0.1f, 0.1f));
    field.textComponent = &text;
    field.placeholder = &hint;
    field.SetCharacterLimit(16);
    // Reports the value at the moment of submitting. The "field" line that main prints after the
    // run is separate and shows what the field holds then, submitted or not.
    field.onSubmit.AddListener([](const std::string& value) {
        std::printf("submit NameField %s\n", value.c_str());
        std::fflush(stdout);
    });
    GameObject::Create("BackKey", nullptr).AddComponent<BackKeyWatcher>();

    auto& list = Place(canvas, "ScoreList", 740.f, 1180.f, 300.f, 330.f);
    list.gameObject().AddComponent<Image>().SetColor(Color(0.1f, 0.1f, 0.15f, 0.8f));
    // Clips the rows to the list's rectangle; without it the rows beyond the 330 visible units
    // would be drawn over the rest of the HUD.
    list.gameObject().AddComponent<RectMask2D>();
    auto& scroll = list.gameObject().AddComponent<ScrollRect>();
    auto& content = RectTransform::Create("ScoreList_Content", list);
    // The content is as wide as the list and hangs from its top edge; with the pivot at the top as
    // well, added height extends downwards and the first row stays at the top.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    content.SetSizeDelta({0.f, 0.f});
    auto& layout = content.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 8.f;
    // Eight rows of 70 units with seven gaps of 8 need 616 units against the 330 visible, so there
    // are 286 units to scroll. Fewer than five rows would fit and leave nothing to scroll.
    for (int i = 0; i < 8; ++i) {
        auto& row = RectTransform::Create("Row" + std::to_string(i), content);
        row.SetSizeDelta({0.f, 70.f});
        row.gameObject().AddComponent<Image>().SetColor(i % 2 ? Color(0.25f, 0.3f, 0.45f)
                                                              : Color(0.3f, 0.38f, 0.55f));
        // The scores fall as the places rise: the first row reads "1. Pilot 800", the last "8.
        // Pilot 100".
        Caption(row, std::to_string(i + 1) + ". Pilot " + std::to_string(100 * (8 - i)), 36.f);
    }
    scroll.content = &content;

    auto& fire = Place(canvas, "FireButton", 340.f, 1600.f, 400.f, 160.f);
    auto& fireImage = fire.gameObject().AddComponent<Image>();
    fireImage.SetColor(Color(0.85f, 0.25f, 0.2f));
    auto& button = fire.gameObject().AddComponent<Button>();
    button.targetGraphic = &fireImage;
    Caption(fire, "FIRE", 72.f).bold = true;
    auto& sound = GameObject::Create("Sound", nullptr);
    auto& music = sound.AddComponent<AudioSource>();
    music.clip = ClipSynth::Make(ClipSynth::kMusic);
    music.loop = true;
    music.volume = 0.5f;
    auto& clicker = sound.AddComponent<AudioSource>();
    // This source has no clip of its own and stays quiet until the button's listener plays a
    // one-shot on it. A second source keeps the click apart from the looping music and its half
    // volume.
    clicker.playOnAwake = false;
    // The capture refers to the component itself, not to a local copy, so it stays valid after
    // BuildScene returns, for as long as the Sound object exists. Removing that object while the
    // button can still fire would leave the listener with a dangling reference.
    button.onClick.AddListener([&clicker] {
        clicker.PlayOneShot(ClipSynth::Make(ClipSynth::kButtonClick));
        std::printf("click FireButton\n");
        std::fflush(stdout);
    });

    // Runs after the widgets are built, because it replaces the look of images that already exist.
    // Positions and sizes are left alone, so both variants have the same layout.
    if (gSprites) {
        const auto use = [](Image& image, const char* sprite, Image::Type type) {
            image.SetSprite(sprite);
            // An image of type Filled keeps that type, so the countdown ring still shows its 0.7
            // share although the call for it passes Simple.
            if (image.type != Image::Type::Filled) image.type = type;
            // Images are tinted by their colour, so the plain-rectangle colour set earlier has to
            // give way to white for the sprite to show its own colours. This also replaces the
            // earlier alpha, such as the bar's 0.55.
            image.SetColor(Color::white);
        };
        use(*bar.gameObject().GetComponent<Image>(), "panel", Image::Type::Sliced);
        use(ringImage, "multiplier_ring", Image::Type::Simple);
        use(*toggleRt.gameObject().GetComponent<Image>(), "toggle_off", Image::Type::Simple);
        use(mark, "toggle_on", Image::Type::Simple);
        use(*sliderRt.gameObject().GetComponent<Image>(), "slider_track", Image::Type::Sliced);
        use(fillImage, "slider_fill", Image::Type::Simple);
        use(*fieldRt.gameObject().GetComponent<Image>(), "input_field", Image::Type::Sliced);
        use(*list.gameObject().GetComponent<Image>(), "panel", Image::Type::Sliced);
        // The rows were local to the loop that made them, so they are collected again from the
        // content. Their captions are Labels, not Images, and are not touched.
        for (Image* row : content.gameObject().GetComponentsInChildren<Image>())
            if (row != list.gameObject().GetComponent<Image>())
                use(*row, "list_row", Image::Type::Sliced);
        use(fireImage, "button", Image::Type::Sliced);
        button.pressedSprite = "button_pressed";
    }

    gWidgets = {"TopBar",       "Score",     "Countdown", "SoundToggle",
                "VolumeSlider", "NameField", "ScoreList", "FireButton"};

    // An immediate-mode band down the left edge, as a steering-area overlay would be.
    ImmediateGui::Current().AddPass([] {
        // The screen size is read inside the pass, not when the scene is built, so the band
        // follows a window resize. In a window 1080 pixels wide it covers the left 108.
        auto& gui = ImmediateGui::Current();
        gui.color = Color(0.f, 1.f, 0.f, 0.1f);
        gui.DrawTexture(Rect(0.f, 0.f, 0.1f * Screen::width, static_cast<float>(Screen::height)));
        // The colour is state of the shared gui object; left green, it would tint whatever is
        // drawn through it next.
        gui.color = Color::white;
    });
}

// Reads a comma-separated list of integers: "300,700,20" gives 300, 700, 20. One trailing comma is
// accepted, while an empty item as in "1,,2" returns false. An empty string returns true with an
// empty list, so callers also check the count.
bool ParseInts(const char* s, std::vector<int>& out) {
    out.clear();
    char* end = nullptr;
    while (*s) {
        const long v = std::strtol(s, &end, 10);
        // strtol leaves `end` at the start when it finds no number. Returning here also keeps the
        // loop from standing still on the same character.
        if (end == s) return false;
        out.push_back(static_cast<int>(v));
        s = end;
        if (*s == ',') ++s;
    }
    return true;
}

}  // namespace

// Parses the arguments, loads the scene, runs the desktop loop with onFrame feeding in the
// scripted input, then prints the report. Returns 2 for a bad argument, or the loop's own code if
// that is not zero; in both cases no report is printed.
int main(int argc, char** argv) {
    sdl::DesktopOptions options;
    options.audio = false;
    options.frames = 0;
    bool bench = false;
    struct Typing {
        std::string text;
        int frame;
    };
    std::vector<Typing> typing;
    struct Resize {
        int width, height, frame;
    };
    std::vector<Resize> resizes;
    struct Wheel {
        int x, y, notches, frame;
    };
    std::vector<Wheel> wheels;
    // A left-button drag from (x0, y0) to (x1, y1): press at `frame`, ten moves over the next
    // ten frames, release after.
    struct Drag {
        int x0, y0, x1, y1, frame;
    };
    std::vector<Drag> drags;
    // A left-button press held to the end.
    struct Press {
        int x, y, frame;
    };
    std::vector<Press> presses;
    // A touch-screen tap (finger down and up) at a window pixel.
    std::vector<Press> touches;
    struct Key {
        SDL_Keycode key;
        int frame;
    };
    std::vector<Key> keys;
    // The window's close button pressed before frame `closeAt`; work in flight until frame
    // `busyUntil` (the loop asks options.busy after a close).
    int closeAt = -1;
    int busyUntil = -1;
    int lastFrame = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Guards each read of argv[++i]. When a value is read but does not parse or has the wrong
        // count, the remaining branches do not match the option either, so the chain ends in the
        // final else and the program returns 2.
        const bool hasValue = i + 1 < argc;
        std::vector<int> v;
        if (a == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (a == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (a == "--click" && hasValue && ParseInts(argv[++i], v) && v.size() == 3) {
            // The argument has the frame last but the click entry takes it first: "300,700,20" is
            // stored as {20, 300, 700}.
            options.clicks.push_back({v[2], v[0], v[1]});
        } else if (a == "--type" && hasValue) {
            const std::string arg = argv[++i];
            // Splits at the last comma so that the text may contain commas itself: "a,b,12" types
            // "a,b" at frame 12.
            const auto comma = arg.rfind(',');
            if (comma == std::string::npos) return 2;
            typing.push_back({arg.substr(0, comma), std::atoi(arg.c_str() + comma + 1)});
        } else if (a == "--size" && hasValue && ParseInts(argv[++i], v) && v.size() == 2) {
            options.width = v[0];
            options.height = v[1];
        } else if (a == "--resize" && hasValue && ParseInts(argv[++i], v) && v.size() == 3) {
            resizes.push_back({v[0], v[1], v[2]});
        } else if (a == "--wheel" && hasValue && ParseInts(argv[++i], v) && v.size() == 4) {
            wheels.push_back({v[0], v[1], v[2], v[3]});
        } else if (a == "--drag" && hasValue && ParseInts(argv[++i], v) && v.size() == 5) {
            drags.push_back({v[0], v[1], v[2], v[3], v[4]});
        } else if (a == "--press" && hasValue && ParseInts(argv[++i], v) && v.size() == 3) {
            presses.push_back({v[0], v[1], v[2]});
        } else if (a == "--touch" && hasValue && ParseInts(argv[++i], v) && v.size() == 3) {
            touches.push_back({v[0], v[1], v[2]});
        } else if (a == "--key" && hasValue) {
            const std::string arg = argv[++i];
            const auto comma = arg.rfind(',');
            if (comma == std::string::npos) return 2;
            const std::string name = arg.substr(0, comma);
            const SDL_Keycode key = name == "escape"    ? SDLK_ESCAPE
                                    : name == "return"  ? SDLK_RETURN
                                    : name == "kpenter" ? SDLK_KP_ENTER
                                                        : SDLK_UNKNOWN;
            // A misspelt key name ends the program here, so a test cannot run on without its key
            // press.
            if (key == SDLK_UNKNOWN) return 2;
            keys.push_back({key, std::atoi(arg.c_str() + comma + 1)});
        } else if (a == "--close" && hasValue) {
            closeAt = std::atoi(argv[++i]);
        } else if (a == "--busy" && hasValue) {
            busyUntil = std::atoi(argv[++i]);
        } else if (a == "--grace" && hasValue) {
            options.closeGraceSeconds = std::atof(argv[++i]);
        } else if (a == "--bench") {
            bench = true;
        } else if (a == "--sprites") {
            gSprites = true;
        } else if (a == "--audio") {
            options.audio = true;
        } else {
            std::fprintf(stderr, "orvan_sdl_demo: unknown or incomplete argument %s\n", a.c_str());
            return 2;
        }
    }

    // Declared in main and still alive after the loop returns, which the report needs: it looks up
    // the scene's objects then.
    App app;
    app.buildList.push_back({0, "Demo", BuildScene});
    app.LoadSceneNow(0);

    int benchFrames = 0;
    double total = 0.0, game = 0.0, draw = 0.0;
    // Says busy while the next frame is below the limit: with --busy 30 it is true up to lastFrame
    // 28 and false from 29 on. The lambda reads main's local variables by reference, which is fine
    // because they outlive RunDesktop.
    if (busyUntil >= 0) options.busy = [&] { return lastFrame + 1 < busyUntil; };
    // Called with the timing of frame t.frame, and queues the input meant for the frame after it.
    // An action for frame 20 is therefore pushed in the call for frame 19 and is waiting when
    // frame 20 handles its events. All comparisons with t.frame + 1 below follow this rule.
    options.onFrame = [&](const sdl::DesktopOptions::FrameTiming& t) {
        lastFrame = t.frame;
        if (closeAt == t.frame + 1) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
        // Text typed on the keyboard arrives as SDL text events; these travel the same path.
        for (const auto& ty : typing) {
            if (ty.frame != t.frame + 1) continue;
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            // An SDL text event holds its text in a small fixed array; snprintf cuts longer text
            // to fit and always ends it with a zero.
            std::snprintf(e.text.text, sizeof e.text.text, "%s", ty.text.c_str());
            SDL_PushEvent(&e);
        }
        auto push = [](Uint32 type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
                // Marks the left button as held during the move, as SDL does for a real drag.
                e.motion.state = SDL_BUTTON_LMASK;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            SDL_PushEvent(&e);
        };
        for (const auto& w : wheels) {
            if (w.frame != t.frame + 1) continue;
            // The wheel event built below is given no position, so the pointer is first moved over
            // the widget that should scroll. The window is found through the current GL context,
            // which must be current on this thread.
            SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), w.x, w.y);
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = w.notches;
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            SDL_PushEvent(&e);
        }
        for (const auto& d : drags) {
            // For a drag at frame 20, step is 0 in the call for frame 19 (press), 1 to 10 in the
            // calls for 20 to 29 (moves) and 11 in the call for 30 (release).
            const int step = t.frame + 1 - d.frame;
            if (step == 0) push(SDL_MOUSEBUTTONDOWN, d.x0, d.y0);
            // Multiplying before dividing keeps the integer steps true and makes step 10 land on
            // the end point: from 100 to 200 the first move goes to 110, the last to 200.
            if (step >= 1 && step <= 10)
                push(SDL_MOUSEMOTION, d.x0 + (d.x1 - d.x0) * step / 10,
                     d.y0 + (d.y1 - d.y0) * step / 10);
            if (step == 11) push(SDL_MOUSEBUTTONUP, d.x1, d.y1);
        }
        for (const auto& p : presses)
            if (p.frame == t.frame + 1) push(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        for (const auto& p : touches) {
            if (p.frame != t.frame + 1) continue;
            // Both events are queued in the same call, down before up, so the tap starts and ends
            // together. They share touch and finger ids, which is what makes them one finger.
            for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
                SDL_Event e{};
                e.type = type;
                e.tfinger.touchId = 1;
                e.tfinger.fingerId = 7;
                // SDL gives finger positions as fractions of the window, not pixels: x 270 in a
                // window 540 wide becomes 0.5.
                e.tfinger.x = static_cast<float>(p.x) / static_cast<float>(Screen::width);
                e.tfinger.y = static_cast<float>(p.y) / static_cast<float>(Screen::height);
                SDL_PushEvent(&e);
            }
        }
        for (const auto& k : keys) {
            if (k.frame != t.frame + 1) continue;
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event e{};
                e.type = type;
                e.key.keysym.sym = k.key;
                SDL_PushEvent(&e);
            }
        }
        for (const auto& r : resizes)
            if (r.frame == t.frame + 1)
                SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), r.width, r.height);
        // The input code must stay above this return, or actions for the first ten frames would be
        // lost. With frames numbered from 0, a run of 60 counts 50 of them.
        if (t.frame < 10) return;  // warm-up: first uploads, font atlas
        ++benchFrames;
        total += t.frameSeconds;
        game += t.gameSeconds;
        draw += t.drawSeconds;
    };
    const int rc = sdl::RunDesktop(app, options);
    if (rc != 0) return rc;

    // Read after the loop, so the rectangles show the layout at the end of the run, after any
    // resize or scroll.
    for (const auto& name : gWidgets) {
        GameObject* go = engine::Find(name);
        auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const Rect r = sdl::ToWindowRect(rt->ScreenRect(), Screen::height);
        std::printf("rect %s %.1f %.1f %.1f %.1f\n", name.c_str(), r.x, r.y, r.width, r.height);
    }
    // Printed when --close was given, to let a test see how long the program ran on after the
    // close. lastFrame starts at -1, so a run without a single callback gives 0.
    if (closeAt >= 0) std::printf("frames %d\n", lastFrame + 1);
    if (GameObject* go = engine::Find("NameField"))
        if (auto* f = go->GetComponent<InputField>())
            std::printf("field NameField %s\n", f->text().c_str());
    if (GameObject* go = engine::Find("ScoreList"))
        if (auto* s = go->GetComponent<ScrollRect>())
            std::printf("scroll ScoreList %.3f\n", s->verticalNormalizedPosition());
    // The count is checked because a run that ends within the warm-up has measured nothing to
    // divide by. The sums are in seconds: 50 frames with 0.1 seconds of game time give game_ms
    // 2.000.
    if (bench && benchFrames > 0)
        std::printf("bench frames %d fps %.2f game_ms %.3f draw_ms %.3f\n", benchFrames,
                    benchFrames / total, 1000.0 * game / benchFrames, 1000.0 * draw / benchFrames);
    std::fflush(stdout);
    return 0;
}
