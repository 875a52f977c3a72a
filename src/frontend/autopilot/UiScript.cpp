/*
 * Parses a text script into steps and plays them from Update, at most one finished step per frame.
 * Update notes the time and the run's distance when a step begins, then calls Run each frame until
 * the step reports that it is finished; waiting steps measure against those two notes. Fail moves
 * the script to its Failed state, after which Update does nothing more. The one-time password step
 * makes a blocking HTTP request to a local port within its frame.
 */
#include "frontend/autopilot/UiScript.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/UiDriver.h"
#include "engine/util/Log.h"
#include "gameplay/grid/BaseGridManager.h"

namespace game {

namespace {

constexpr double kDefaultWait = 30.0;

// Strips the carriage return too, so a script saved with Windows line ends parses the same. A
// blank line gives an empty string.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

/// Percent-encodes a query value.
std::string Encode(const std::string& text) {
    std::string out;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for UTF-8 bytes. For example "a+b@c" becomes "a%2Bb%40c"; the buffer fits the
    // percent sign, two digits and the terminator.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

// Appends to the given steps and stops at the first bad line, so after a false return the steps of
// the earlier lines are still in the vector.
bool UiScript::Parse(const std::string& text, std::vector<Step>& steps, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const std::string content = Trim(raw);
        if (content.empty() || content[0] == '#') continue;
        Step step;
        step.line = line;
        std::istringstream words(content);
        // The first two words become verb and target and the trimmed remainder the argument, inner
        // spaces kept: "expect lbl_title New  game" has the argument "New  game".
        words >> step.verb >> step.target;
        std::string rest;
        std::getline(words, rest);
        step.argument = Trim(rest);
        const bool known = step.verb == "wait" || step.verb == "gone" || step.verb == "click" ||
                           step.verb == "toggle" || step.verb == "type" || step.verb == "otp" ||
                           step.verb == "expect" || step.verb == "print" || step.verb == "colour" ||
                           step.verb == "run";
        if (!known || step.target.empty()) {
            error = "line " + std::to_string(line) + ": cannot read \"" + content + "\"";
            return false;
        }
        // Checked here because Run compares with "on" only and would take any other word as off.
        if (step.verb == "toggle" && step.argument != "on" && step.argument != "off") {
            error = "line " + std::to_string(line) + ": toggle takes on or off";
            return false;
        }
        if (step.verb == "run" && step.target != "print" && step.target != "moving" &&
            step.target != "still") {
            error = "line " + std::to_string(line) + ": run takes print, moving or still";
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

UiScript& UiScript::Attach(std::vector<Step> steps, std::string controlUrl) {
    auto& script = engine::GameObject::Create("UiScript").AddComponent<UiScript>();
    script.steps_ = std::move(steps);
    script.controlUrl_ = std::move(controlUrl);
    // An empty script is finished at once; otherwise Update would index an empty vector.
    if (script.steps_.empty()) script.state_ = State::Done;
    return script;
}

void UiScript::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void UiScript::Fail(const Step& step, const std::string& why) {
    failure_ = "ui-script line " + std::to_string(step.line) + " (" + step.verb + " " +
               step.target + "): " + why;
    engine::log::Error(failure_);
    state_ = State::Failed;
}

void UiScript::Update() {
    if (state_ != State::Running) return;
    const Step& step = steps_[next_];
    // A negative start marks a step that has not begun. Time and distance are taken once, before
    // the step's first Run.
    if (stepStarted_ < 0) {
        stepStarted_ = engine::Time::realtimeSinceStartup;
        stepDistance_ = RunDistance();
    }
    if (!Run(step)) return;
    // A failed step may return true, so the state is checked again before moving on; next_ then
    // stays on the step that failed.
    if (state_ != State::Running) return;
    stepStarted_ = -1.0;
    if (++next_ >= steps_.size()) state_ = State::Done;
}

bool UiScript::Run(const Step& step) {
    engine::UiDriver ui;
    if (step.verb == "wait") {
        const double limit = step.argument.empty() ? kDefaultWait : std::stod(step.argument);
        const engine::GameObject* go = engine::Find(step.target);
        if (go && go->activeInHierarchy()) return true;
        // Tested after the success check, so an object that appears on the very frame the limit
        // passes still counts.
        if (engine::Time::realtimeSinceStartup - stepStarted_ > limit)
            Fail(step, "not shown within " + std::to_string(limit) + " s");
        return false;
    }
    if (step.verb == "gone") {
        const double limit = step.argument.empty() ? kDefaultWait : std::stod(step.argument);
        const engine::GameObject* go = engine::Find(step.target);
        // An object that Find no longer returns counts as hidden, so the step also ends when its
        // scene is unloaded.
        if (!go || !go->activeInHierarchy()) return true;
        if (engine::Time::realtimeSinceStartup - stepStarted_ > limit)
            Fail(step, "still shown after " + std::to_string(limit) + " s");
        return false;
    }
    if (step.verb == "click") {
        if (!ui.Click(step.target)) Fail(step, ui.lastError());
        return true;
    }
    if (step.verb == "toggle") {
        if (!ui.SetToggle(step.target, step.argument == "on")) Fail(step, ui.lastError());
        return true;
    }
    if (step.verb == "type") {
        if (!ui.Type(step.target, step.argument)) Fail(step, ui.lastError());
        return true;
    }
    if (step.verb == "otp") {
        std::string error;
        const std::string otp = FetchOtp(controlUrl_, step.argument, error);
        if (otp.empty()) {
            Fail(step, error);
        } else if (!ui.Type(step.target, otp)) {
            Fail(step, ui.lastError());
        }
        return true;
    }
    if (step.verb == "expect") {
        // Compares once, without waiting, so text that arrives later needs a wait step before this
        // one.
        const auto shown = ui.VisibleText(step.target);
        if (!shown) {
            Fail(step, ui.lastError());
        } else if (*shown != step.argument) {
            Fail(step, "shows \"" + *shown + "\"");
        }
        return true;
    }
    if (step.verb == "colour") {
        if (const auto colour = ui.ColorOf(step.target)) {
            std::printf("ui colour %s = %.3f %.3f %.3f %.3f\n", step.target.c_str(), colour->r,
                        colour->g, colour->b, colour->a);
            // Flushed because piped output is buffered, and a program reading along would see the
            // line late.
            std::fflush(stdout);
        } else {
            Fail(step, ui.lastError());
        }
        return true;
    }
    if (step.verb == "run") return RunStep(step);
    // print
    const auto shown = ui.VisibleText(step.target);
    // A label that cannot be read prints as empty text and the script goes on, unlike expect,
    // which fails.
    std::printf("ui %s = %s\n", step.target.c_str(), shown ? shown->c_str() : "");
    std::fflush(stdout);
    return true;
}

double UiScript::RunDistance() {
    const BaseGridManager* grid = BaseGridManager::Instance.get();
    return grid ? grid->distanceTravelled : -1.0;
}

bool UiScript::RunStep(const Step& step) {
    const double distance = RunDistance();
    if (step.target == "print") {
        if (distance < 0) {
            Fail(step, "no run is being flown");
        } else {
            // Floored first because %.0f rounds: a distance of 99.7 prints as 99, not 100.
            std::printf("ui run = time scale %g distance %.0f\n",
                        static_cast<double>(engine::Time::timeScale), std::floor(distance));
            std::fflush(stdout);
        }
        return true;
    }
    const double limit = step.argument.empty() ? kDefaultWait : std::stod(step.argument);
    const double waited = engine::Time::realtimeSinceStartup - stepStarted_;
    // Both readings must come from a run, so a step begun before the run existed fails even if one
    // has started since.
    if (distance < 0 || stepDistance_ < 0) {
        Fail(step, "no run is being flown");
        return true;
    }
    if (step.target == "moving") {
        // Needs a time scale of exactly 1, so progress in slow motion does not count. A step begun
        // at 120 passes at 120.5.
        if (engine::Time::timeScale == 1.f && distance > stepDistance_) return true;
        if (waited > limit)
            Fail(step, "the run did not go on within " + std::to_string(limit) + " s");
        return false;
    }
    // still
    if (distance != stepDistance_) {
        Fail(step, "the run moved on from " + std::to_string(stepDistance_) + " to " +
                       std::to_string(distance));
        return true;
    }
    // Here the limit is a holding time, not a timeout: with 1 the step stays open for one second,
    // and any change of distance before then fails it at once.
    return waited >= limit;
}

std::string UiScript::FetchOtp(const std::string& controlUrl, const std::string& email,
                               std::string& error) {
    // Only a loopback control address: "http://127.0.0.1:PORT/".
    const std::string prefix = "http://127.0.0.1:";
    if (controlUrl.rfind(prefix, 0) != 0) {
        error = "--control must be http://127.0.0.1:PORT/";
        return "";
    }
    // Parsing stops at the first non-digit, so "8080/" gives 8080, and text without digits gives
    // 0, which is refused. Only the port is taken from the URL; the address is fixed to loopback
    // below.
    const int port = std::atoi(controlUrl.c_str() + prefix.size());
    if (port <= 0 || port > 65535) {
        error = "--control has no port";
        return "";
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        error = "no socket";
        return "";
    }
    // Two seconds for each send or receive, so a silent server cannot hold the frame forever.
    timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // HTTP/1.0 with a closed connection lets the end of the stream mark the end of the reply,
        // so no length needs parsing.
        const std::string request = "GET /otp?email=" + Encode(email) +
                                    " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0 && reply.size() < 65536;)
                reply.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // A refused connection, a short send and a silent server all end here, with no blank line in
    // the reply. The status line is not read; the body decides.
    const size_t body = reply.find("\r\n\r\n");
    if (body == std::string::npos) {
        error = "the control port did not answer";
        return "";
    }
    // With exceptions off, malformed JSON yields a discarded value that fails is_object. The
    // contains test must come before the lookup, which on a const object is undefined for a
    // missing key.
    const auto json = nlohmann::json::parse(reply.substr(body + 4), nullptr, false);
    if (!json.is_object() || !json.contains("otp") || !json["otp"].is_string()) {
        error = "no one-time password for the address";
        return "";
    }
    return json["otp"].get<std::string>();
}

}  // namespace game
