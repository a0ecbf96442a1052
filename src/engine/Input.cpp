/*
 * Turns injected events into the state that a frame queries: held flags with their edges, touch
 * slots, pad axes and a pointer. Button-like sources go through Press, so edges follow one rule,
 * while touches also drive the pointer and mouse button 0. EndFrame closes the cycle after the
 * frame has read the state: it drops the edges, moves each touch to its next phase and takes the
 * pointer position from which the next motion is measured. The Input functions at the end ask the
 * UI whether the game may see any of this.
 */
#include "engine/Input.h"

#include "engine/ui/UiSystem.h"

#include "engine/Log.h"

#include <cctype>
#include <cmath>
#include <iterator>

namespace wb {

namespace {

// clang-format off
constexpr const char* KEY_NAMES[] = {
    "None",
    "Escape", "Return", "KeypadEnter", "Space", "Backspace", "Tab", "Delete",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Home", "Menu", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
};
// clang-format on
static_assert(std::size(KEY_NAMES) == static_cast<size_t>(KeyCode::Count), "a key without a name");

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    // Both strings must end together, or a prefix would match: "Alpha" against "Alpha1" leaves the
    // loop at 5 with '1' still unread, so the result is false.
    return i == a.size() && b[i] == '\0';
}

// Named buttons that a pad button also holds.
constexpr std::pair<const char*, int> PAD_NAMED[] = {
    {"AButton", 0}, {"BButton", 1}, {"XButton", 2}, {"YButton", 3}};

} // namespace

KeyCode KeyFromName(const std::string& name) {
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
        // Relies on Alpha0 to Alpha9 being consecutive: "7" becomes Alpha0 + 7, which is Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    // The table index is the enumerator's value, so KEY_NAMES must keep the order of KeyCode; the
    // static_assert compares only the counts. Index 0 is skipped because "None" ends in the same
    // result anyway.
    for (size_t i = 1; i < std::size(KEY_NAMES); ++i) {
        if (name == KEY_NAMES[i])
            return static_cast<KeyCode>(i);
    }
    for (size_t i = 1; i < std::size(KEY_NAMES); ++i) {
        if (SameIgnoringCase(name, KEY_NAMES[i]))
            return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

const char* KeyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // A negative value has become a huge size_t, so this one comparison covers both ends of the
    // range.
    return i < std::size(KEY_NAMES) ? KEY_NAMES[i] : "None";
}

// --- Injection --------------------------------------------------------------------------------------

void InputSystem::Press(Edge& e, bool down) {
    // Only a change of held makes an edge, so a repeated press of a held key adds no second down.
    // Releasing leaves the down flag alone: a press and release between two frames ends with held
    // false and both down and up true.
    if (down && !e.held) {
        e.held = true;
        e.down = true;
    } else if (!down && e.held) {
        e.held = false;
        e.up = true;
    }
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    const auto i = static_cast<size_t>(key);
    // Slot 0 must stay untouched, since KeyEdge hands it out as the idle answer for keys out of
    // range.
    if (key == KeyCode::None || i >= keys_.size())
        return;
    Press(keys_[i], down);
}

void InputSystem::InjectMousePosition(Vec2 screen) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y))
        return;
    mousePosition_ = screen;
    // While a touch exists its position replaces the one just stored, so the mouse cannot pull the
    // pointer away from the finger.
    FollowFirstTouch();
}

void InputSystem::InjectMouseScroll(Vec2 notches) {
    // One NaN added to the sum would spoil every later turn until EndFrame resets it.
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y))
        return;
    scrollDelta_ += notches;
}

void InputSystem::InjectMouseButton(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTONS)
        return;
    Press(mouse_[static_cast<size_t>(button)], down);
}

// Finds the slot that may still receive events for this finger. Slots that have ended, or whose
// end is queued, do not match, so a finger that lands again before EndFrame gets a second slot
// with the same fingerId instead of altering the finished one.
InputSystem::TouchSlot* InputSystem::FindLive(int fingerId) {
    for (auto& s : touches_) {
        if (s.touch.fingerId == fingerId && !Finished(s) && !s.endQueued)
            return &s;
    }
    return nullptr;
}

// Tells whether a touch besides the given one still holds mouse button 0; with null, every slot is
// considered.
bool InputSystem::OtherLiveTouch(const TouchSlot* except) const {
    for (const auto& s : touches_) {
        if (&s != except && !Finished(s) && !s.endQueued)
            return true;
    }
    return false;
}

void InputSystem::FollowFirstTouch() {
    if (!touches_.empty())
        mousePosition_ = touches_.front().touch.position;
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vec2 screen) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y))
        return;
    // The pointer leads into touches_, where a push_back may move the elements; the branch that
    // adds a slot runs only when this is null.
    TouchSlot* slot = FindLive(fingerId);
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (slot == nullptr) {
        if (ending)
            return; // the end of a touch that never began, or ended already
        // A move without a begin (a missed event) starts the touch all the same.
        if (!OtherLiveTouch(nullptr))
            Press(mouse_[0], true);
        TouchSlot fresh;
        fresh.touch.fingerId = fingerId;
        fresh.touch.position = screen;
        fresh.touch.phase = TouchPhase::Began;
        touches_.push_back(fresh);
        FollowFirstTouch();
        return;
    }
    Touch& t = slot->touch;
    // The motion must be added before the position is overwritten. Steps from x 10 to 14 and then
    // to 20 add 4 and 6, so the frame sees 10.
    t.deltaPosition += screen - t.position;
    t.position = screen;
    if (ending) {
        // No frame has read this touch as Began yet, so its end waits in the slot for EndFrame.
        // Mouse button 0 also stays held until then, which puts its down and up in different
        // frames.
        if (t.phase == TouchPhase::Began) {
            slot->endQueued = true;
            slot->queuedPhase = phase;
        } else {
            t.phase = phase;
            // Lifting one of several fingers keeps the button held; the last live touch releases
            // it.
            if (!OtherLiveTouch(slot))
                Press(mouse_[0], false);
        }
    } else if (t.phase != TouchPhase::Began && !(t.deltaPosition == Vec2())) {
        // Began is left in place until the frame has read it, and a repeated event at the same
        // position does not turn Stationary into Moved.
        t.phase = TouchPhase::Moved;
    }
    FollowFirstTouch();
}

void InputSystem::InjectAxis(const std::string& axis, float value) {
    if (!std::isfinite(value))
        value = 0;
    value = Mathf::Clamp(value, -1.0f, 1.0f);
    // Values outside the zone are kept as they are, without rescaling: 0.15 becomes 0, while 0.5
    // stays 0.5. Storing the 0 keeps the axis known to GetAxisRaw, so a resting stick logs no
    // error.
    if (std::fabs(value) < PAD_DEAD_ZONE)
        value = 0;
    padAxes_[axis] = value;
}

void InputSystem::InjectPadButton(int button, bool down) {
    if (button < 0 || button >= PAD_BUTTONS)
        return;
    Press(pad_[static_cast<size_t>(button)], down);
}

void InputSystem::InjectButton(const std::string& name, bool down) {
    if (name.empty())
        return;
    // The first use of a name creates its entry, even when that use is a release.
    Press(buttons_[name], down);
}

// Held inputs get an up edge here instead of being wiped, so the next frame can still react to the
// release.
void InputSystem::ReleaseAll() {
    for (auto& e : keys_)
        Press(e, false);
    for (auto& e : mouse_)
        Press(e, false);
    for (auto& e : pad_)
        Press(e, false);
    for (auto& [name, e] : buttons_)
        Press(e, false);
    padAxes_.clear();
    for (auto& s : touches_) {
        if (!Finished(s)) {
            // Even a touch still in Began is cancelled at once, dropping any queued end. The slot
            // stays until EndFrame so that the frame can read Canceled; mouse button 0 was already
            // released above.
            s.touch.phase = TouchPhase::Canceled;
            s.endQueued = false;
        }
    }
}

// Must run after the frame's queries, and its order matters: old edges are cleared before the
// touch code below may press button 0 up, so that new edge lasts through the next frame.
void InputSystem::EndFrame() {
    auto clear = [](Edge& e) { e.down = e.up = false; };
    for (auto& e : keys_)
        clear(e);
    for (auto& e : mouse_)
        clear(e);
    for (auto& e : pad_)
        clear(e);
    for (auto& [name, e] : buttons_)
        clear(e);
    scrollDelta_ = Vec2();

    // Finished slots go before queued ends are applied; the other way round, a quick tap would be
    // erased before a frame saw it end.
    std::erase_if(touches_, [](const TouchSlot& s) { return Finished(s); });
    for (auto& s : touches_) {
        s.touch.deltaPosition = Vec2();
        if (s.endQueued) {
            s.endQueued = false;
            s.touch.phase = s.queuedPhase;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }
    bool anyLive = false;
    bool anyEnding = false;
    for (const auto& s : touches_)
        (Finished(s) ? anyEnding : anyLive) = true;
    // Completes a quick tap: the frame just over saw Began and button down, the next sees Ended
    // and button up, and the EndFrame after that removes the slot. A touch that is still live
    // keeps the button held.
    if (anyEnding && !anyLive)
        Press(mouse_[0], false);
    FollowFirstTouch();
    // Taken after the slots have settled. When the first finger is gone and a second becomes the
    // pointer, the jump between them does not count as motion.
    lastPointer_ = mousePosition();
}

// --- Queries ----------------------------------------------------------------------------------------

const InputSystem::Edge& InputSystem::KeyEdge(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    return i < keys_.size() ? keys_[i] : keys_[0];
}

// Null for a button out of range, which the callers read as not pressed.
const InputSystem::Edge* InputSystem::MouseEdge(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS ? &mouse_[static_cast<size_t>(button)] : nullptr;
}

const InputSystem::Edge* InputSystem::PadEdge(int button) const {
    return button >= 0 && button < PAD_BUTTONS ? &pad_[static_cast<size_t>(button)] : nullptr;
}

bool InputSystem::GetKey(KeyCode key) const {
    return KeyEdge(key).held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return KeyEdge(key).down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return KeyEdge(key).up;
}

bool InputSystem::anyKeyDown() const {
    auto anyDown = [](const auto& edges) {
        for (const auto& e : edges) {
            if (e.down)
                return true;
        }
        return false;
    };
    // A first touch counts as well, because it presses mouse button 0.
    if (anyDown(keys_) || anyDown(mouse_) || anyDown(pad_))
        return true;
    for (const auto& [name, e] : buttons_) {
        if (e.down)
            return true;
    }
    return false;
}

bool InputSystem::anyActivity() const {
    auto busy = [](const Edge& e) { return e.held || e.down || e.up; };
    auto anyBusy = [&busy](const auto& edges) { return std::any_of(edges.begin(), edges.end(), busy); };
    // A touch that has ended still counts until EndFrame removes its slot.
    if (anyBusy(keys_) || anyBusy(mouse_) || anyBusy(pad_) || !touches_.empty())
        return true;
    for (const auto& [name, e] : buttons_) {
        if (busy(e))
            return true;
    }
    for (const auto& [name, value] : padAxes_) {
        if (value != 0)
            return true;
    }
    return false;
}

bool InputSystem::GetMouseButton(int button) const {
    const Edge* e = MouseEdge(button);
    return e != nullptr && e->held;
}
bool InputSystem::GetMouseButtonDown(int button) const {
    const Edge* e = MouseEdge(button);
    return e != nullptr && e->down;
}
bool InputSystem::GetMouseButtonUp(int button) const {
    const Edge* e = MouseEdge(button);
    return e != nullptr && e->up;
}

Vec2 InputSystem::mousePosition() const {
    return touches_.empty() ? mousePosition_ : touches_.front().touch.position;
}

Touch InputSystem::GetTouch(int index) const {
    if (index >= 0 && index < touchCount())
        return touches_[static_cast<size_t>(index)].touch;
    // The flag limits the error to one line, so a caller that asks every frame does not flood the
    // log.
    if (!reportedTouchIndex_) {
        reportedTouchIndex_ = true;
        Debug::LogError("Input.GetTouch: no touch at index ", index, " (", touchCount(), " touches)");
    }
    Touch none;
    none.fingerId = -1;
    none.position = mousePosition();
    none.phase = TouchPhase::Canceled;
    return none;
}

float InputSystem::KeyAxis(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) const {
    float v = 0;
    // Two keys for one direction count once and opposite directions cancel: Left with A gives -1,
    // Left with D gives 0.
    if (GetKey(negative) || GetKey(negative2))
        v -= 1;
    if (GetKey(positive) || GetKey(positive2))
        v += 1;
    return v;
}

float InputSystem::PadAxis(const std::string& axis) const {
    auto it = padAxes_.find(axis);
    return it == padAxes_.end() ? 0.0f : it->second;
}

float InputSystem::GetAxisRaw(const std::string& axis) const {
    float keys = 0;
    if (axis == "Horizontal") {
        keys = KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    } else if (axis == "Vertical") {
        keys = KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    } else if (axis == "Mouse X") {
        // Returns before the pad is consulted, so an injected axis of this name has no effect
        // here. A motion of 30 pixels gives 3.
        return pointerDelta().x * MOUSE_AXIS_SCALE;
    } else if (axis == "Mouse Y") {
        return pointerDelta().y * MOUSE_AXIS_SCALE;
    } else if (padAxes_.count(axis) == 0) {
        // The insert succeeds only for a name not seen before, so each unknown axis is logged
        // once.
        if (reportedAxes_.insert(axis).second)
            Debug::LogError("Input.GetAxis: unknown axis \"", axis, "\"");
        return 0;
    }
    const float pad = PadAxis(axis);
    // The larger magnitude wins and a tie goes to the keys: key 1 with pad -0.6 gives 1, no key
    // with pad -0.6 gives -0.6.
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

float InputSystem::GetAxis(const std::string& axis) const {
    return GetAxisRaw(axis);
}

bool InputSystem::GetPadButton(int button) const {
    const Edge* e = PadEdge(button);
    return e != nullptr && e->held;
}
bool InputSystem::GetPadButtonDown(int button) const {
    const Edge* e = PadEdge(button);
    return e != nullptr && e->down;
}
bool InputSystem::GetPadButtonUp(int button) const {
    const Edge* e = PadEdge(button);
    return e != nullptr && e->up;
}

const InputSystem::Edge* InputSystem::NamedButton(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

const InputSystem::Edge* InputSystem::PadFor(const std::string& name) const {
    for (const auto& [named, button] : PAD_NAMED) {
        if (name == named)
            return PadEdge(button);
    }
    return nullptr;
}

bool InputSystem::GetButton(const std::string& name) const {
    const Edge* n = NamedButton(name);
    const Edge* p = PadFor(name);
    // Either source is enough; a null means the name was never injected, or has no pad button in
    // PAD_NAMED.
    return (n != nullptr && n->held) || (p != nullptr && p->held);
}
bool InputSystem::GetButtonDown(const std::string& name) const {
    const Edge* n = NamedButton(name);
    const Edge* p = PadFor(name);
    return (n != nullptr && n->down) || (p != nullptr && p->down);
}
bool InputSystem::GetButtonUp(const std::string& name) const {
    const Edge* n = NamedButton(name);
    const Edge* p = PadFor(name);
    return (n != nullptr && n->up) || (p != nullptr && p->up);
}

// Without a UI system there can be no modal canvas, so the game reads its input freely.
bool Input::Free() {
    const UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
    return ui == nullptr || ui->ModalCanvas() == nullptr;
}

bool Input::FreeForPresses() {
    const UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
    // Both moments are checked: the current canvas covers a dialog opened during this frame, the
    // frame-start flag one that closed during it. The press that closes a dialog therefore does
    // not reach the game too.
    return ui == nullptr || (!ui->modalAtFrameStart() && ui->ModalCanvas() == nullptr);
}

} // namespace wb
