/*
 * Collects static helpers for input mode, quitting, camera fitting, object search and label texts.
 * The touch flag is the one piece of state they share: SetTouchDetected writes it, and Update
 * clears it on navigation input. Both name searches rest on FirstNamed, while the time and number
 * texts build on TwoDigits and WithSeparators.
 */
#include "util/Util.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/RunStatic.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "platform/DeviceInfo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wb {

RunStatic<bool> Util::isTouchDetected{false};

void Util::Describe(ClassInfo<Util>&) {}

void Util::SetTouchDetected(bool hasTouchBeenDetected) {
    isTouchDetected = hasTouchBeenDetected;
}

bool Util::IsTouchDetected() {
    return isTouchDetected.get();
}

void Util::CustomApplicationQuit() {
    Debug::Log("Util::CustomApplicationQuit");
    // A failed save is logged but does not stop the quit.
    if (!Preferences::Save())
        Debug::LogWarning("Util::CustomApplicationQuit could not save the preferences");
    Engine::Current().RequestQuit();
}

bool Util::isTV() {
    return DeviceInfo::model().find(TV_MODEL_MARK) != std::string::npos;
}

void Util::FitAspectRatio(float width, float height, Camera* camera) {
    if (camera == nullptr)
        camera = Camera::main();
    if (camera == nullptr) {
        Debug::LogError("Util::FitAspectRatio: no camera");
        return;
    }
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    // A minimised window or a zero target would put NaN or infinity into the viewport.
    if (screenWidth <= 0 || screenHeight <= 0 || !(width > 0) || !(height > 0)) {
        // The negated comparisons above also catch a NaN target, for which `width <= 0` would be
        // false.
        Debug::LogWarning("Util::FitAspectRatio skipped: screen ", screenWidth, "x", screenHeight,
                          ", target ", width, ":", height);
        return;
    }
    const float windowaspect = screenWidth / screenHeight;
    // Screen aspect over target aspect; below 1 the screen is the narrower one. A 1000x2000 screen
    // with a 3:4 target gives 0.5 / 0.75, about 0.67.
    const float scaleheight = windowaspect / (width / height);
    Debug::Log("windowaspect=", windowaspect, " scaleheight=", scaleheight);
    if (scaleheight < 1.0f) {
        camera->rect = Rect(0, (1.0f - screenHeight) / 2.0f, screenWidth, screenHeight);
    } else {
        Debug::Log("windowaspect=", windowaspect, " scaleheight=", scaleheight, " scalewidth=", windowaspect);
        camera->rect = Rect((1.0f - windowaspect) / 2.0f, 0, windowaspect, 1);
    }
}

namespace {
// Tests the object before its children, so a parent wins over a descendant of the same name.
// Without includeInactive an inactive object ends the search of its whole branch, as nothing below
// it can be active in the hierarchy.
GameObject* FirstNamed(GameObject* object, const std::string& name, bool includeInactive) {
    if (!includeInactive && !object->activeInHierarchy())
        return nullptr;
    if (object->name() == name)
        return object;
    for (GameObject* child : object->children()) {
        if (GameObject* found = FirstNamed(child, name, includeInactive))
            return found;
    }
    return nullptr;
}

std::string TwoDigits(long long value) {
    char buffer[32];
    // Two digits is a minimum width: 7 gives 07, and 123 stays 123.
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

std::string WithSeparators(long long num) {
    // Adding 1 before negating keeps the lowest long long from overflowing; the 1 is put back in
    // unsigned arithmetic. For -5 that is 4 + 1.
    std::string digits = std::to_string(num < 0 ? -(num + 1) + 1ULL : static_cast<unsigned long long>(num));
    // Works from the right so that an insertion does not shift the places still to come: 1234567
    // becomes 1234,567, then 1,234,567. Stopping above 0 avoids a leading comma on 123.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return num < 0 ? "-" + digits : digits;
}
} // namespace

GameObject* Util::FindInChildren(GameObject* go, const std::string& name) {
    if (go == nullptr)
        return nullptr;
    // The path is tried first, so an object found by it wins over one with the same name elsewhere
    // in the tree.
    if (Transform* byPath = go->transform().Find(name))
        return byPath->gameObject();
    return FirstNamed(go, name, false);
}

GameObject* Util::FindInLoadedScenes(const std::string& name) {
    for (GameObject* root : LoadedSceneRoots()) {
        if (GameObject* found = FirstNamed(root, name, true))
            return found;
    }
    return nullptr;
}

std::string Util::GetTimeTextFromSeconds(float timeInSeconds) {
    // Far beyond any clock the game runs, and still inside a long long.
    constexpr float LONGEST = 1e15f;
    // Infinity becomes 0 here and is not capped at LONGEST. The cap keeps the conversion to long
    // long within range.
    const float clamped =
        std::isfinite(timeInSeconds) ? std::fmin(std::fmax(timeInSeconds, 0.0f), LONGEST) : 0.0f;
    const auto s = static_cast<long long>(std::floor(clamped));
    if (s < 3600)
        return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: 01:02:05.
    return TwoDigits(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
}

std::string Util::FormatNumber(long long num, bool includeSuffix) {
    // Negative numbers of any size end here too, written in full and without a suffix.
    if (num < 10000)
        return WithSeparators(num);
    if (num < 100000) {
        // Tenths rounded half up, in whole numbers, so 12,950 reads 13 and not a binary near-miss.
        const long long tenths = (num + 50) / 100;
        std::string text = std::to_string(tenths / 10);
        // A zero tenth is dropped: 12,345 gives 123 tenths and reads 12.3, while 99,950 gives 1000
        // and reads 100.
        if (tenths % 10 != 0)
            text += "." + std::to_string(tenths % 10);
        return includeSuffix ? text + " K" : text;
    }
    // From here on the division cuts off instead of rounding: 999,999 reads 999 K and 1,999,999
    // reads 1 M. The inner call gets no suffix, so just one is added.
    if (num < 1000000)
        return FormatNumber(num / 1000, false) + (includeSuffix ? " K" : "");
    return FormatNumber(num / 1000000, false) + (includeSuffix ? " M" : "");
}

void Util::Update() {
    // Any push of the arrows or a stick counts as navigating; the dead zone keeps a resting stick out.
    const bool arrowDown = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::UpArrow) ||
                           Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::DownArrow);
    if (arrowDown || Input::GetAxis("Vertical") != 0 || Input::GetAxis("Horizontal") != 0)
        isTouchDetected = false;
}

} // namespace wb
