/*
 * Turns one line of text into one JSON reply. Execute gives the line to Run, which splits it into
 * tokens and picks a handler by the first; a handler returns its reply or calls Fail, whose
 * exception Execute turns into an error reply. Frames run only through the step hook, so input is
 * injected first and the game sees it in the frame that follows. Log lines are collected around
 * commands and frames and kept until the `log` command takes them.
 */
#include "app/AutomationDriver.h"

#include "app/CommandLine.h"
#include "app/SceneReader.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSystem.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace wb {

namespace {

// An error reply: thrown inside a command, turned into {"error": ...} by Execute.
struct CommandError {
    // The type does not derive from std::exception, so Execute can tell it from an exception
    // thrown by game code and pass this text on without a prefix.
    std::string message;
};

// Used in error messages only. Run compares verbs on its own, so a new command has to be added in
// both places.
const char* const COMMANDS =
    "step, tap, down, move, up, wheel, key, keydown, keyup, axis, button, dump, get, call, log, "
    "sounds, screenshot, scene, load, focus, quit";

// Takes the text only if all of it is a number: "1.5" passes, while "1.5x" stops at the x and is
// refused. from_chars also reads "inf" and "nan", which the last test rejects, so range checks in
// the callers need not think of them.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty())
        return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

Value Ok() {
    Value v = Value::MakeObject();
    v.Set("ok", true);
    return v;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

AutomationDriver::AutomationDriver(Engine& engine, Hooks hooks)
    : engine_(engine)
    , hooks_(std::move(hooks)) {
    // The scene manager keeps its listeners for the whole run; a shared counter outlives the driver.
    auto loads = std::make_shared<int>(0);
    // Load compares this count before and after its frame to learn whether a scene came up.
    loadCounter_ = loads;
    engine_.scenes().AddLoadListener([loads](Scene&) { ++*loads; });
}

// Never returns. Handlers go on to use what they looked up without testing it again, and Run ends
// in a call to it instead of a return.
void AutomationDriver::Fail(std::string message) {
    throw CommandError{std::move(message)};
}

// Static because App also needs it for an over-long line, which has no text to give to Execute.
std::string AutomationDriver::ErrorReply(const std::string& message) {
    Value reply = Value::MakeObject();
    reply.Set("error", message);
    return reply.ToJson();
}

std::string AutomationDriver::Execute(const std::string& line) {
    // Picks up what was logged since the last command, so those lines stand before the ones this
    // command causes.
    AbsorbLog();
    Value reply;
    try {
        reply = Run(line);
    } catch (const CommandError& e) {
        reply = Value::MakeObject();
        reply.Set("error", e.message);
    } catch (const std::exception& e) {
        // Game code that throws must not end the session the test depends on.
        reply = Value::MakeObject();
        reply.Set("error", std::string("the command failed: ") + e.what());
    }
    // Also reached after a failed command, so what was logged on the way to the failure is kept.
    AbsorbLog();
    // The game can ask to quit during a command; the reply is still returned, and the session ends
    // after it.
    if (engine_.quitRequested())
        finished_ = true;
    return reply.ToJson();
}

void AutomationDriver::AbsorbLog() {
    const auto& captured = Debug::Captured();
    if (captured.empty())
        return;
    // `captured` refers to the logger's own buffer, so the lines are copied out before that buffer
    // is cleared.
    for (const LogLine& l : captured)
        log_.push_back(l);
    Debug::ClearCapture();
    // The oldest lines go first, and their number is kept so that Log can report the gap.
    while (log_.size() > MAX_KEPT_LOG_LINES) {
        log_.pop_front();
        ++droppedLog_;
    }
}

// Cuts the line at blanks and notes where each token began and ended. In `get "Main Camera"
// Transform.x` the second token has the text Main Camera but spans 4 to 17, quotes included. A
// quote counts only at the start of a token and cannot be escaped, so `@"Main Camera"` becomes two
// tokens, `@"Main` and `Camera"`.
AutomationDriver::Tokens AutomationDriver::Split(const std::string& line) {
    Tokens tokens;
    size_t i = 0;
    const size_t n = line.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && space(line[i]))
            ++i;
        if (i >= n)
            break;
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                Fail("a quote is not closed");
            t.text = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < n && !space(line[i]))
                ++i;
            t.text = line.substr(t.begin, i - t.begin);
        }
        t.end = i;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Lets a last argument hold blanks without quotes. A single token gives its text with the quotes
// gone; several give the stretch of the line as typed, so `screenshot my  shot.png` keeps both
// spaces.
std::string AutomationDriver::Rest(const std::string& line, const Tokens& t, size_t from) {
    if (from >= t.size())
        return "";
    if (from + 1 == t.size())
        return t[from].text;
    return line.substr(t[from].begin, t.back().end - t[from].begin);
}

Value AutomationDriver::Run(const std::string& line) {
    const Tokens t = Split(line);
    if (t.empty())
        Fail("empty command (commands: " + std::string(COMMANDS) + ")");
    const std::string& verb = t[0].text;
    // The count includes the verb, so a command without arguments expects 1.
    auto expect = [&](size_t count, const char* usage) {
        if (t.size() != count)
            Fail(std::string("usage: ") + usage);
    };

    if (verb == "step") {
        if (t.size() > 2)
            Fail("usage: step N");
        long long n = 1;
        // The range is checked while the number is still a long long, so the cast to int below
        // cannot cut it. 0 is allowed and only reports the frame and the time.
        if (t.size() == 2 && (!ParseInt(t[1].text, n) || n < 0 || n > MAX_STEP)) {
            Fail("step needs a number of frames from 0 to " + std::to_string(MAX_STEP) + ", got " +
                 Quote(t[1].text));
        }
        return Step(static_cast<int>(n));
    }
    if (verb == "tap")
        return Tap(line, t);
    if (verb == "down" || verb == "move" || verb == "up")
        return Pointer(verb, t);
    if (verb == "wheel")
        return Wheel(t);
    if (verb == "key" || verb == "keydown" || verb == "keyup")
        return Key(verb, t);
    if (verb == "axis")
        return Axis(t);
    if (verb == "button")
        return Button(t);
    if (verb == "dump") {
        expect(1, "dump");
        Value v = Ok();
        v.Set("scene", SceneManager::GetActiveScene().name());
        Value screen = Value::MakeArray();
        screen.PushBack(Screen::width());
        screen.PushBack(Screen::height());
        v.Set("screen", std::move(screen));
        v.Set("objects", SceneReader::DumpAll());
        return v;
    }
    if (verb == "get")
        return Get(line, t);
    if (verb == "call")
        return Call(line, t);
    if (verb == "log") {
        expect(1, "log");
        return Log();
    }
    if (verb == "sounds") {
        expect(1, "sounds");
        return Sounds();
    }
    if (verb == "screenshot")
        return Screenshot(line, t);
    if (verb == "scene") {
        expect(1, "scene");
        Value v = Ok();
        v.Set("scene", SceneManager::GetActiveScene().name());
        return v;
    }
    if (verb == "load")
        return Load(line, t);
    if (verb == "focus") {
        // The window losing the player's attention (another window in front) and getting it back.
        if (t.size() != 2 || (t[1].text != "lost" && t[1].text != "gained"))
            Fail("usage: focus lost | focus gained");
        // Tells the engine directly and runs no frame; the game's next frame comes with the next
        // command that steps.
        engine_.ApplicationFocus(t[1].text == "gained");
        return Ok();
    }
    if (verb == "quit") {
        expect(1, "quit");
        // Only marks the session as over; the reply still goes out before the caller's loop looks
        // at the mark.
        finished_ = true;
        return Ok();
    }
    Fail("unknown command " + Quote(verb) + " (commands: " + COMMANDS + ")");
}

// The common reply of the commands that run frames. `quit` appears only when the game has asked to
// end, which tells the client that no further command will be carried out.
Value AutomationDriver::Advanced() const {
    Value v = Ok();
    v.Set("frame", engine_.clock().frameCount);
    // Rounded to the microsecond: a fixed step of 1/30 s should read as 0.1 after three frames.
    v.Set("time", std::round(engine_.clock().time * 1e6) / 1e6);
    if (engine_.quitRequested())
        v.Set("quit", true);
    return v;
}

Value AutomationDriver::Step(int frames) {
    // Stops early when the game asks to quit, so fewer frames than asked for may have run; the
    // frame number in the reply shows how far it got.
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
        hooks_.step();
        AbsorbLog();
    }
    return Advanced();
}

// Reads X and Y from the tokens at `first` and `first + 1` and fails if either is absent, not a
// number or off the screen. The far edges count as inside.
Vec2 AutomationDriver::ScreenPoint(const Tokens& t, size_t first) const {
    float x = 0, y = 0;
    if (first + 1 >= t.size() || !ParseFloat(t[first].text, x) || !ParseFloat(t[first + 1].text, y)) {
        Fail("needs a screen position X Y in pixels from the top-left corner");
    }
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    if (x < 0 || y < 0 || x > w || y > h) {
        Fail("the point " + t[first].text + " " + t[first + 1].text + " is outside the " +
             std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " screen");
    }
    // Commands count y from the top, the engine from the bottom: on a screen 600 high, a y of 100
    // becomes 500.
    return Vec2(x, h - y);
}

// Finds the point, then presses in one frame and releases in the next, so the game sees both
// edges. An object must exist, be active and have a place on the screen, or nothing is pressed.
Value AutomationDriver::Tap(const std::string& line, const Tokens& t) {
    if (t.size() < 2)
        Fail("usage: tap X Y | tap @Path/To/Object");
    Vec2 point;
    if (!t[1].text.empty() && t[1].text.front() == '@') {
        // The path may be typed as @Main Camera, @"Main Camera" or "@Main Camera". Split cuts the
        // first two at the blank, so the path is put together from the line again, and the @ and
        // then any quotes around it are taken off.
        std::string path = Rest(line, t, 1);
        if (!path.empty() && path.front() == '@')
            path.erase(path.begin());
        if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
            path = path.substr(1, path.size() - 2);
        GameObject* object = SceneReader::FindObject(path);
        if (object == nullptr)
            Fail("no object " + Quote(path));
        if (!object->activeInHierarchy())
            Fail(Quote(path) + " is not active");
        auto p = SceneReader::TapPoint(*object);
        if (!p)
            Fail(Quote(path) + " has no place on the screen (no UI rectangle, renderer or collider)");
        const auto w = static_cast<float>(Screen::width());
        const auto h = static_cast<float>(Screen::height());
        if (p->x < 0 || p->y < 0 || p->x > w || p->y > h)
            Fail(Quote(path) + " is off the screen");
        point = *p;
    } else {
        if (t.size() != 3)
            Fail("usage: tap X Y | tap @Path/To/Object");
        point = ScreenPoint(t, 1);
    }
    InputSystem& input = engine_.System<InputSystem>();
    // The position goes in before the button, so the press lands on the new point.
    input.InjectMousePosition(point);
    input.InjectMouseButton(0, true);
    hooks_.step();
    input.InjectMouseButton(0, false);
    // If the press made the game quit, no frame follows for the release.
    if (!engine_.quitRequested())
        hooks_.step();
    Value v = Advanced();
    Value at = Value::MakeArray();
    at.PushBack(std::round(point.x * 100) / 100);
    // Turned back to count from the top, so the point can be used again in a `tap X Y`; both
    // numbers are rounded to hundredths.
    at.PushBack(std::round((static_cast<float>(Screen::height()) - point.y) * 100) / 100);
    v.Set("at", std::move(at));
    return v;
}

// One frame for each command. `down` leaves the button held until an `up`, so a drag is a `down`,
// some `move` commands and an `up`; `move` changes the position alone.
Value AutomationDriver::Pointer(const std::string& verb, const Tokens& t) {
    if (t.size() != 3)
        Fail("usage: " + verb + " X Y");
    const Vec2 point = ScreenPoint(t, 1);
    InputSystem& input = engine_.System<InputSystem>();
    input.InjectMousePosition(point);
    if (verb == "down")
        input.InjectMouseButton(0, true);
    if (verb == "up")
        input.InjectMouseButton(0, false);
    hooks_.step();
    return Advanced();
}

Value AutomationDriver::Wheel(const Tokens& t) {
    if (t.size() != 4)
        Fail("usage: wheel X Y NOTCHES");
    const Vec2 point = ScreenPoint(t, 1);
    float notches = 0;
    // The limit applies in both directions, and the sign of the number gives the direction of the
    // scroll.
    if (!ParseFloat(t[3].text, notches) || std::fabs(notches) > MAX_WHEEL_NOTCHES)
        Fail("wheel needs notches from -" + std::to_string(MAX_WHEEL_NOTCHES) + " to " +
             std::to_string(MAX_WHEEL_NOTCHES) + ", got " + Quote(t[3].text));
    InputSystem& input = engine_.System<InputSystem>();
    input.InjectMousePosition(point);
    input.InjectMouseScroll({0, notches});
    hooks_.step();
    return Advanced();
}

// `keydown` and `keyup` inject one edge and run one frame, so a key can be held across other
// commands. `key` does both, with the release in a second frame of its own.
Value AutomationDriver::Key(const std::string& verb, const Tokens& t) {
    if (t.size() != 2)
        Fail("usage: " + verb + " NAME");
    const KeyCode key = KeyFromName(t[1].text);
    if (key == KeyCode::None)
        Fail("unknown key " + Quote(t[1].text) + " (Escape, Return, Space, A, Alpha1, UpArrow ...)");
    InputSystem& input = engine_.System<InputSystem>();
    if (verb == "keyup") {
        input.InjectKey(key, false);
        hooks_.step();
        return Advanced();
    }
    input.InjectKey(key, true);
    hooks_.step();
    if (verb == "key") {
        input.InjectKey(key, false);
        if (!engine_.quitRequested())
            hooks_.step();
    }
    return Advanced();
}

// Sets the value without running a frame, so several axes can be set before the game sees them
// together in the next step.
Value AutomationDriver::Axis(const Tokens& t) {
    if (t.size() != 3)
        Fail("usage: axis NAME VALUE");
    float value = 0;
    if (!ParseFloat(t[2].text, value) || value < -1 || value > 1) {
        Fail("axis needs a value from -1 to 1, got " + Quote(t[2].text));
    }
    engine_.System<InputSystem>().InjectAxis(t[1].text, value);
    return Ok();
}

Value AutomationDriver::Button(const Tokens& t) {
    if (t.size() != 2)
        Fail("usage: button N | button NAME");
    InputSystem& input = engine_.System<InputSystem>();
    long long n = 0;
    // A number means a pad button and other text a named one. Since -1 is also a number, it is
    // refused below instead of being taken for a name.
    const bool numbered = ParseInt(t[1].text, n);
    if (numbered && (n < 0 || n >= InputSystem::PAD_BUTTONS)) {
        Fail("pad buttons are 0 to " + std::to_string(InputSystem::PAD_BUTTONS - 1) + ", got " + t[1].text);
    }
    auto press = [&](bool down) {
        if (numbered)
            input.InjectPadButton(static_cast<int>(n), down);
        else
            input.InjectButton(t[1].text, down);
    };
    press(true);
    hooks_.step();
    press(false);
    if (!engine_.quitRequested())
        hooks_.step();
    return Advanced();
}

// Returns the index of the Component.member token, or 0 if no token has that shape; 0 cannot be a
// real result because the search starts at 2. If tokens have the shape but no object fits, it
// fails.
size_t AutomationDriver::SplitMember(const std::string& line, const Tokens& t, std::string& path,
                                     std::string& type, std::string& member) const {
    // Object names may hold spaces ("Main Camera"), so the path is everything up to the first
    // Component.member token after which the named object exists.
    std::string firstPath;
    for (size_t i = 2; i < t.size(); ++i) {
        const std::string& s = t[i].text;
        const auto dot = s.find('.');
        // Needs text on both sides of the first dot. A later dot stays in the member: A.b.c gives
        // the type A and the member b.c.
        if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
            continue;
        // For `get Main Camera Transform.x` the match is at 3, and the path is the line from the
        // start of Main to the end of Camera. A path of one token uses its text, so its quotes are
        // gone.
        std::string candidate = (i == 2) ? t[1].text : line.substr(t[1].begin, t[i - 1].end - t[1].begin);
        if (firstPath.empty())
            firstPath = candidate;
        // Names may hold dots too. In `get Level 1.5 Door Sprite.x` the token 1.5 looks like a
        // member, but if no object is called Level the search goes on and then tries Level 1.5
        // Door.
        if (SceneReader::FindObject(candidate) != nullptr) {
            path = candidate;
            type = s.substr(0, dot);
            member = s.substr(dot + 1);
            return i;
        }
    }
    if (firstPath.empty())
        return 0;
    Fail("no object " + Quote(firstPath));
}

Value AutomationDriver::Get(const std::string& line, const Tokens& t) {
    std::string path, type, field;
    const size_t at = t.size() >= 3 ? SplitMember(line, t, path, type, field) : 0;
    // The field must be the last token, so stray text after it is an error and not ignored.
    if (at == 0 || at + 1 != t.size())
        Fail("usage: get Path/To/Object Component.field");
    // Not tested for null: SplitMember has just found this path, and no frame has run since.
    GameObject* object = SceneReader::FindObject(path);
    Value value;
    std::string error;
    if (!SceneReader::ReadField(*object, type, field, value, error))
        Fail(error);
    Value v = Ok();
    v.Set("value", SceneReader::Tidy(value));
    return v;
}

// Runs no frame of its own: the operation is called at once, and whatever it leaves for later
// frames waits for a command that steps. The argument is checked against the kind the operation
// declares before anything is called.
Value AutomationDriver::Call(const std::string& line, const Tokens& t) {
    std::string path, type, operation;
    const size_t at = t.size() >= 3 ? SplitMember(line, t, path, type, operation) : 0;
    if (at == 0)
        Fail("usage: call Path/To/Object Component.Operation [argument]");
    GameObject* object = SceneReader::FindObject(path);
    if (type == "GameObject") {
        // Objects have one operation of their own: switching them on and off.
        const std::string text = at + 1 < t.size() ? Rest(line, t, at + 1) : "";
        if (operation != "SetActive")
            Fail("GameObject has no operation " + Quote(operation) + " (SetActive)");
        if (text != "true" && text != "false")
            Fail("GameObject.SetActive needs true or false, got " + Quote(text));
        object->SetActive(text == "true");
        return Ok();
    }
    Component* component = SceneReader::FindComponent(*object, type);
    if (component == nullptr)
        Fail(Quote(object->path()) + " has no " + type);
    const OperationInfo* op = component->GetType().FindOperation(operation);
    if (op == nullptr)
        Fail(type + " has no operation " + Quote(operation));

    // Kept apart from the text, because an argument typed as "" is given and yet empty.
    const bool given = at + 1 < t.size();
    const std::string text = given ? Rest(line, t, at + 1) : "";
    Arg arg;
    switch (op->arg) {
    case ArgKind::None:
        if (given)
            Fail(type + "." + operation + " takes no argument");
        break;
    case ArgKind::Int: {
        long long n = 0;
        // The number is parsed as a long long and must fit 32 bits; 3000000000 is refused rather
        // than wrapped round by the cast.
        if (!given || !ParseInt(text, n) || n < INT32_MIN || n > INT32_MAX) {
            Fail(type + "." + operation + " needs a whole number, got " + (given ? Quote(text) : "nothing"));
        }
        arg = static_cast<int>(n);
        break;
    }
    case ArgKind::Float: {
        float f = 0;
        if (!given || !ParseFloat(text, f)) {
            Fail(type + "." + operation + " needs a number, got " + (given ? Quote(text) : "nothing"));
        }
        arg = f;
        break;
    }
    case ArgKind::Bool:
        if (text != "true" && text != "false") {
            Fail(type + "." + operation + " needs true or false, got " + (given ? Quote(text) : "nothing"));
        }
        arg = text == "true";
        break;
    case ArgKind::String:
        // A missing argument is passed on as an empty string, not refused.
        arg = text;
        break;
    case ArgKind::Object: {
        std::string target = text;
        if (!target.empty() && target.front() == '@')
            target.erase(target.begin());
        GameObject* o = nullptr;
        // Empty text and the word null both pass a null object; any other text must name an object
        // that exists.
        if (!target.empty() && target != "null" && (o = SceneReader::FindObject(target)) == nullptr) {
            Fail("no object " + Quote(target));
        }
        arg = o;
        break;
    }
    }
    op->call(*component, arg);
    return Ok();
}

// Returns the lines kept so far and forgets them, so the next `log` shows newer ones only. Execute
// has already collected what was logged before this command.
Value AutomationDriver::Log() {
    Value lines = Value::MakeArray();
    for (const LogLine& l : log_) {
        Value entry = Value::MakeObject();
        entry.Set("level", LevelName(l.level));
        entry.Set("text", l.text);
        lines.PushBack(std::move(entry));
    }
    Value v = Ok();
    v.Set("lines", std::move(lines));
    if (droppedLog_ > 0)
        v.Set("dropped", static_cast<int64_t>(droppedLog_));
    log_.clear();
    droppedLog_ = 0;
    return v;
}

Value AutomationDriver::Sounds() {
    Value list = Value::MakeArray();
    for (const StartedSound& s : engine_.System<AudioSystem>().TakeStarted()) {
        Value entry = Value::MakeObject();
        entry.Set("clip", s.clip);
        entry.Set("volume", s.volume);
        entry.Set("pitch", s.pitch);
        entry.Set("loop", s.loop);
        // Rounded to the microsecond, as in Advanced, so the two times can be compared.
        entry.Set("time", std::round(s.time * 1e6) / 1e6);
        list.PushBack(SceneReader::Tidy(entry));
    }
    Value v = Ok();
    v.Set("sounds", std::move(list));
    return v;
}

Value AutomationDriver::Screenshot(const std::string& line, const Tokens& t) {
    if (t.size() < 2)
        Fail("usage: screenshot FILE");
    const std::string file = Rest(line, t, 1);
    int w = 0, h = 0;
    std::string error;
    // The hook may be unset, which is reported as a failure without a reason; otherwise its own
    // error text is added.
    if (!hooks_.screenshot || !hooks_.screenshot(file, w, h, error)) {
        Fail("no screenshot written to " + Quote(file) + (error.empty() ? "" : ": " + error));
    }
    Value v = Ok();
    v.Set("file", file);
    v.Set("width", w);
    v.Set("height", h);
    return v;
}

// Asks for the scene, runs one frame for the load to happen in and then checks that a scene did
// load. The reply names the scene that is active after that frame.
Value AutomationDriver::Load(const std::string& line, const Tokens& t) {
    if (t.size() < 2)
        Fail("usage: load NAME");
    const std::string name = Rest(line, t, 1);
    const int before = *loadCounter_;
    SceneManager::LoadScene(name);
    hooks_.step();
    // Compares counts and not scene names, so loading the current scene again is also seen as a
    // load.
    if (*loadCounter_ == before) {
        const std::string why = engine_.scenes().lastError();
        Fail("scene " + Quote(name) + " did not load" + (why.empty() ? "" : ": " + why));
    }
    Value v = Advanced();
    v.Set("scene", SceneManager::GetActiveScene().name());
    return v;
}

} // namespace wb
