// The frame loop's calls: it visits only the behaviours whose class overrides a frame call, and
// keeps calling them in the order they were added while others are removed and added.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records its frame calls as "<object name>.<call>".
class Ticker : public Behaviour {
public:
    void FixedUpdate() override { g_calls.push_back(name() + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(name() + ".Update"); }
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
};

// Overrides no frame call.
class Quiet : public Behaviour {
public:
    void Start() override { g_calls.push_back(name() + ".Start"); }
};

class OnlyUpdate : public Behaviour {
public:
    void Update() override {}
};

class OnlyLateUpdate : public Behaviour {
public:
    void LateUpdate() override {}
};

// Inherits its one frame call from the class above.
class InheritsLateUpdate : public OnlyLateUpdate {};

class HiddenFixedUpdate : public Behaviour {
protected:
    void FixedUpdate() override {}
};

using Calls = std::vector<std::string>;

Calls Take() {
    Calls c = g_calls;
    g_calls.clear();
    return c;
}

// The behaviours in the frame loop's list, in order, without its empty places.
std::vector<Behaviour*> Callers() {
    std::vector<Behaviour*> out;
    for (const ObjectRegistry::FrameCaller& c : App::Current().objects().frameCallers())
        if (c.behaviour) out.push_back(c.behaviour);
    return out;
}

struct FrameCallsCase {
    const char* name;
    Behaviour& (*add)(GameObject&);
    uint8_t expected;
};

void PrintTo(const FrameCallsCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameCallsOfClassTest : public ::testing::TestWithParam<FrameCallsCase> {};

const FrameCallsCase kClasses[] = {
    {"NoOverride", [](GameObject& go) -> Behaviour& { return go.AddComponent<Quiet>(); }, 0},
    {"UpdateOnly", [](GameObject& go) -> Behaviour& { return go.AddComponent<OnlyUpdate>(); },
     Behaviour::kUpdateCall},
    {"InheritedLateUpdate",
     [](GameObject& go) -> Behaviour& { return go.AddComponent<InheritsLateUpdate>(); },
     Behaviour::kLateUpdateCall},
    {"ProtectedFixedUpdate",
     [](GameObject& go) -> Behaviour& { return go.AddComponent<HiddenFixedUpdate>(); },
     Behaviour::kFixedUpdateCall},
    {"AllThree", [](GameObject& go) -> Behaviour& { return go.AddComponent<Ticker>(); },
     Behaviour::kAllFrameCalls},
};

TEST_P(FrameCallsOfClassTest, AddComponentFindsTheCallsTheClassOverrides) {
    engine::testing::Harness h;
    const FrameCallsCase& c = GetParam();
    Behaviour& b = c.add(GameObject::Create("Object"));
    EXPECT_EQ(static_cast<int>(b.frameCalls()), static_cast<int>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Classes, FrameCallsOfClassTest, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameCallsTest, CallsKeepTheAddOrderWhileBehavioursAreRemovedAndAdded) {
    g_calls.clear();
    engine::testing::Harness h;
    std::vector<Behaviour*> made;
    h.BuildScene([&] {
        for (const char* name : {"A", "Q1", "B", "C", "Q2", "D"}) {
            GameObject& go = GameObject::Create(name);
            made.push_back(name[0] == 'Q' ? static_cast<Behaviour*>(&go.AddComponent<Quiet>())
                                          : &go.AddComponent<Ticker>());
        }
    });
    Behaviour* a = made[0];
    Behaviour* c = made[3];
    EXPECT_EQ(Callers(), (std::vector<Behaviour*>{a, made[2], c, made[5]}));
    h.StepFixed(1);
    EXPECT_EQ(Take(),
              (Calls{"Q1.Start", "Q2.Start", "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
                     "D.FixedUpdate", "A.Update", "B.Update", "C.Update", "D.Update",
                     "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "D.LateUpdate"}));

    // B and a quiet one go at the end of this frame; the lists close their gaps.
    Destroy(made[2]->gameObject());
    Destroy(made[1]->gameObject());
    h.StepFixed(1);
    Take();
    h.StepFixed(1);
    EXPECT_EQ(Take(),
              (Calls{"A.FixedUpdate", "C.FixedUpdate", "D.FixedUpdate", "A.Update", "C.Update",
                     "D.Update", "A.LateUpdate", "C.LateUpdate", "D.LateUpdate"}));

    EXPECT_EQ(Callers(), (std::vector<Behaviour*>{a, c, made[5]}));

    // After the gaps closed, a removal still finds its place, and a newcomer comes last.
    Behaviour* e = &GameObject::Create("E").AddComponent<Ticker>();
    Destroy(made[5]->gameObject());
    h.StepFixed(1);
    Take();
    EXPECT_EQ(Callers(), (std::vector<Behaviour*>{a, c, e}));
    h.StepFixed(1);
    EXPECT_EQ(Take(),
              (Calls{"A.FixedUpdate", "C.FixedUpdate", "E.FixedUpdate", "A.Update", "C.Update",
                     "E.Update", "A.LateUpdate", "C.LateUpdate", "E.LateUpdate"}));

    // A disabled behaviour keeps its place and gets its calls again once enabled.
    a->SetEnabled(false);
    h.StepFixed(1);
    EXPECT_EQ(Take(), (Calls{"C.FixedUpdate", "E.FixedUpdate", "C.Update", "E.Update",
                             "C.LateUpdate", "E.LateUpdate"}));
    a->SetEnabled(true);
    h.StepFixed(1);
    EXPECT_EQ(Take(),
              (Calls{"A.FixedUpdate", "C.FixedUpdate", "E.FixedUpdate", "A.Update", "C.Update",
                     "E.Update", "A.LateUpdate", "C.LateUpdate", "E.LateUpdate"}));
}

}  // namespace
