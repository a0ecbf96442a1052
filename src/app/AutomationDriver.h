#pragma once

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Value.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class Engine;

// The line protocol that drives the real game: one command in, one JSON object out. Tests and tools
// use it to play the game as a person would (taps in screenshot pixels, keys, pad buttons) and to read
// what is on the screen (dump, get, log, sounds, screenshot).
//
// Screen positions are pixels from the top-left corner, as in a screenshot. Frames are 1/30 s.
//   step [N]                      N frames (default 1)                  {"ok","frame","time"}
//   tap X Y | tap @Path           press, frame, release, frame          {"ok","frame","time","at":[x,y]}
//   down|move|up X Y              the pointer, one frame each           {"ok","frame","time"}
//   wheel X Y NOTCHES             the pointer to X Y, the wheel turned (> 0 scrolls up), one frame
//   key|keydown|keyup NAME        two frames for key, one for the others
//   button N|NAME                 pad button 0-3 or a named button, two frames
//   axis NAME VALUE               held until changed, no frame          {"ok"}
//   dump                          {"ok","scene","screen":[w,h],"objects":[{"path","name","active",
//                                 "activeSelf","tag","rect":[x,y,w,h]|null,"text","components":[...]}]}
//   get PATH Component.field      {"ok","value"}; GameObject.active/activeSelf/name/tag and
//                                 Transform.position/localPosition/... read the object itself
//   call PATH Component.Op [ARG]  {"ok"}; the argument as the operation takes it; also
//                                 GameObject.SetActive true|false
//   log                           {"ok","lines":[{"level","text"}]} since the last log
//   sounds                        {"ok","sounds":[{"clip","volume","pitch","loop","time"}]} since the last
//   screenshot FILE               {"ok","file","width","height"}
//   scene                         {"ok","scene"}
//   load NAME                     loads at the end of one frame          {"ok","frame","time","scene"}
//   quit                          {"ok"}, then the game saves and ends
// Paths may hold spaces ("Main Camera") or be quoted. Commands that advance the game add "quit": true
// when the game asked to end meanwhile; the session then ends. Anything wrong (an unknown command, a
// missing object, a bad argument) gives {"error":"..."} and changes nothing (a load that fails has
// still run its frame), so the next command carries on.
class AutomationDriver {
public:
    struct Hooks {
        // Runs one whole frame of the game (1/30 s).
        std::function<void()> step;
        // Draws the current state and writes it as a PNG; false with `error` set when it cannot.
        std::function<bool(const std::string& file, int& width, int& height, std::string& error)> screenshot;
    };

    // Log lines kept for `log` between calls; beyond this the oldest go (and the reply says how many).
    static constexpr std::size_t MAX_KEPT_LOG_LINES = 20000;
    static constexpr int MAX_STEP = 1000000;
    static constexpr int MAX_WHEEL_NOTCHES = 100;

    AutomationDriver(Engine& engine, Hooks hooks);

    // Carries out one command line and gives the reply, one line of JSON with no line break.
    std::string Execute(const std::string& line);
    // {"error": message}, for a line that never became a command.
    static std::string ErrorReply(const std::string& message);
    // After `quit`, or when the game itself asked to end during a command.
    bool finished() const { return finished_; }

    // Moves the engine's captured log lines into the driver's own buffer (bounded), so the capture
    // never grows with a long session. Execute calls it; the run loop may call it too.
    void AbsorbLog();

private:
    struct Token {
        std::string text;          // quotes removed
        size_t begin = 0, end = 0; // in the line, quotes included
    };
    using Tokens = std::vector<Token>;
    Value Run(const std::string& line);
    Value Step(int frames);
    Value Tap(const std::string& line, const Tokens& t);
    Value Pointer(const std::string& verb, const Tokens& t);
    Value Wheel(const Tokens& t);
    Value Key(const std::string& verb, const Tokens& t);
    Value Axis(const Tokens& t);
    Value Button(const Tokens& t);
    Value Get(const std::string& line, const Tokens& t);
    Value Call(const std::string& line, const Tokens& t);
    Value Log();
    Value Sounds();
    Value Screenshot(const std::string& line, const Tokens& t);
    Value Load(const std::string& line, const Tokens& t);

    Value Advanced() const; // {"ok":true,"frame":F,"time":T}
    // Engine screen coordinates (origin bottom left) for screenshot pixels (origin top left).
    Vec2 ScreenPoint(const Tokens& t, size_t first) const;
    // The object path and the Component.member token of a get or call.
    size_t SplitMember(const std::string& line, const Tokens& t, std::string& path, std::string& type,
                       std::string& member) const;
    static Tokens Split(const std::string& line);
    static std::string Rest(const std::string& line, const Tokens& t, size_t from);
    [[noreturn]] static void Fail(std::string message);

    Engine& engine_;
    Hooks hooks_;
    bool finished_ = false;
    std::deque<LogLine> log_;
    size_t droppedLog_ = 0;
    std::shared_ptr<int> loadCounter_; // successful scene loads so far
};

} // namespace wb
