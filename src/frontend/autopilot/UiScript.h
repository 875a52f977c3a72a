#pragma once
// A small script of player steps for end-to-end runs of the real binary, played through the
// widgets with engine::UiDriver (real presses, real typing), one step at a time:
//
//   # comment
//   wait Screen_Selectmode 20       wait until the named object is shown (default 30 s)
//   gone Screen_OrvanAvatarSelection 10   wait until the named object is hidden (or gone)
//   click btn_OrvanID               press a button (or toggle) by object name
//   toggle tgl_Terms on             set a toggle by tapping it
//   type inp_Email pilot@example.com
//   otp inp_OTP pilot@example.com   type the one-time password the back end issued for the
//                                   address, read from its test control (--control URL)
//   expect lbl_email a@b.co         the label shows exactly this text
//   print lbl_PlayerHighScore       writes "ui lbl_PlayerHighScore = <text>" to standard output
//   colour Row/img_row              writes "ui colour Row/img_row = R G B A", the colour of the
//                                   object's first graphic (0 to 1, three decimals)
//   run print                       writes "ui run = time scale S distance D": the engine time
//                                   scale and the run's distance travelled (whole world units)
//   run moving 10                   wait until the run goes on: time scale 1 and a distance
//                                   grown since the step began (default 30 s)
//   run still 1                     the run holds for this many seconds: the distance must not
//                                   change meanwhile
//
// Times are real seconds (the engine's real-time clock). A step that fails ends the script with
// a message naming its line; the game itself goes on.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class UiScript : public engine::Behaviour {
public:
    enum class State { Running, Done, Failed };

    struct Step {
        int line = 0;
        std::string verb;
        std::string target;
        std::string argument;
    };

    /// Reads a script; false with the reason in `error` for a line it does not understand.
    static bool Parse(const std::string& text, std::vector<Step>& steps, std::string& error);
    /// Makes the app's script runner (kept across scene loads) for `steps`.
    static UiScript& Attach(std::vector<Step> steps, std::string controlUrl);

    State state() const { return state_; }
    const std::string& failure() const { return failure_; }

    void Awake() override;
    void Update() override;

    /// Reads the one-time password the back end holds for `email` from its test control at
    /// `controlUrl` ("http://127.0.0.1:PORT/"); empty with `error` set when there is none.
    static std::string FetchOtp(const std::string& controlUrl, const std::string& email,
                                std::string& error);

private:
    /// True when the step is finished (the next one runs on the next frame).
    bool Run(const Step& step);
    void Fail(const Step& step, const std::string& why);
    /// The "run" steps; true when finished.
    bool RunStep(const Step& step);
    /// The distance travelled of the run being flown, or -1 without one.
    static double RunDistance();

    std::vector<Step> steps_;
    std::string controlUrl_;
    size_t next_ = 0;
    double stepStarted_ = -1.0;
    /// The run's distance when the step began (-1: no run).
    double stepDistance_ = -1.0;
    State state_ = State::Running;
    std::string failure_;
};

}  // namespace game
