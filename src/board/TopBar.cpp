/*
 * Lays the bar out against the edges of the GUI camera's view and shows score and time on it.
 * Start and any later change of screen size lead to AdjustPosition, which moves the bar first and
 * then places its children relative to it. That layout also finds the score text and records its
 * scale, which SetScore and StopPulse work from. Each SetScore begins a looping pulse and
 * schedules the StopPulse that ends it.
 */
#include "board/TopBar.h"

#include "board/GameEventManager.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/render/TextMesh.h"
#include "util/Util.h"

#include <algorithm>
#include <cstdio>

namespace wb {

namespace {

constexpr Color SCORE_GREEN{0.345f, 0.761f, 0.290f, 1}; // the leaf colour: points just earned

// An object that is null or has no collider counts as height 0, so the bar is then placed by its
// offset alone.
float HalfHeightOf(const GameObject* object) {
    const Collider* box = object != nullptr ? object->GetComponent<Collider>() : nullptr;
    return box != nullptr ? box->bounds().extents.y : 0.0f;
}

float HalfWidthOf(const GameObject* object) {
    const Collider* box = object != nullptr ? object->GetComponent<Collider>() : nullptr;
    return box != nullptr ? box->bounds().extents.x : 0.0f;
}

// Keeps the child's local y; x as given; z = 1, in front of the bar.
void PlaceChildX(GameObject* child, float x) {
    if (child == nullptr)
        return;
    const Vec3 at = child->transform().localPosition();
    child->transform().SetLocalPosition(Vec3(x, at.y, 1));
}

// Falls back to the main camera when the named object or its Camera is absent; the result can
// still be null, which AdjustPosition checks.
Camera* GuiCamera() {
    if (GameObject* gui = GameObject::Find("GUICamera")) {
        if (auto* camera = gui->GetComponent<Camera>())
            return camera;
    }
    return Camera::main();
}

} // namespace

void TopBar::Describe(ClassInfo<TopBar>& c) {
    WB_FIELD(c, topBar);
    WB_FIELD(c, keypad);
    WB_FIELD(c, verticalOffset);
    WB_FIELD(c, scoreTextMesh);
    WB_FIELD(c, timeTextMesh);
    WB_STATE(c, centerTopPosition);
    WB_STATE(c, scoreScale);
    WB_OPERATION(c, SetScore);
    WB_OPERATION(c, SetTime);
    WB_OPERATION(c, AdjustPosition);
    WB_OPERATION(c, StopPulse);
}

void TopBar::Start() {
    if (!topBar)
        topBar = GameObject::Find("TopBar");
    if (!keypad)
        keypad = GameObject::Find("KeypadButtons");
    // Has to come before SetScore, which does nothing while scoreTextMesh is unset and scales the
    // text by scoreScale.
    AdjustPosition();
    SetScore(0);
}

void TopBar::Update() {
    if (lastScreenWidth_ != static_cast<float>(Screen::width()) ||
        lastScreenHeight_ != static_cast<float>(Screen::height()))
        AdjustPosition();
}

void TopBar::AdjustPosition() {
    // Stored before the early return below, so with no camera or bar the layout is tried again at
    // the next size change, not in every frame.
    lastScreenWidth_ = static_cast<float>(Screen::width());
    lastScreenHeight_ = static_cast<float>(Screen::height());
    Camera* camera = GuiCamera();
    GameObject* bar = topBar.get();
    if (camera == nullptr || bar == nullptr)
        return;
    // Done before the corners are converted, so that they are measured with the camera as fitted.
    Util::FitAspectRatio(14, 10, camera);
    // The screen's edges, where the picture ends whatever the camera's viewport.
    const float w = lastScreenWidth_, h = lastScreenHeight_;
    const Vec3 topCentre = camera->ScreenToWorldPoint(Vec3(w / 2, h, 0));
    const Vec3 topLeft = camera->ScreenToWorldPoint(Vec3(0, h, 0));
    const Vec3 topRight = camera->ScreenToWorldPoint(Vec3(w, h, 0));
    const Vec3 bottomRight = camera->ScreenToWorldPoint(Vec3(w, 0, 0));
    centerTopPosition = topCentre;
    const Vec3 at = bar->transform().position();
    // With the top edge at y 5, a half height of 1 and an offset of 0.5, the centre lands at 5 -
    // 0.8 - 0.5 = 3.7.
    bar->transform().SetPosition(
        Vec3(topCentre.x, topCentre.y - 0.8f * HalfHeightOf(bar) - verticalOffset, at.z));
    // Read after the move, because the children's local x values are worked out from the bar's new
    // place.
    const float barX = bar->transform().position().x;
    const float tv = Util::isTV() ? TV_INSET : 0.0f;
    Transform& t = bar->transform();
    if (Transform* score = t.Find("ScoreStat")) {
        PlaceChildX(score->gameObject(), topRight.x - barX - HalfWidthOf(score->gameObject()));
        if (!scoreTextMesh) {
            if (Transform* text = score->Find("ScoreStatText"))
                scoreTextMesh = text->gameObject()->GetComponent<TextMesh>();
        }
    }
    if (Transform* options = t.Find("OptionsButton")) {
        const float sx = options->localScale().x;
        PlaceChildX(options->gameObject(), (topLeft.x - barX) * sx + tv);
    }
    if (Transform* distance = t.Find("DistanceBar")) {
        const float sx = distance->localScale().x;
        // The test for a zero scale avoids a division by zero; the child then sits at the TV inset
        // alone.
        PlaceChildX(distance->gameObject(), (sx != 0 ? (topLeft.x - barX) / sx : 0.0f) + tv);
    }
    if (scoreTextMesh)
        scoreScale = scoreTextMesh->transform().localScale();
    // Sent after each completed layout, so listeners hear it again when the screen size changes,
    // and not at all after the early return.
    GameEventManager::TriggerComponentStartedEvent(gameObject());
    if (GameObject* pad = keypad.get()) {
        const Vec3 p = pad->transform().position();
        pad->transform().SetPosition(Vec3(bottomRight.x, bottomRight.y, p.z));
    }
}

void TopBar::SetScore(int score) {
    TextMesh* text = scoreTextMesh.get();
    if (text == nullptr)
        return;
    char digits[16];
    // Longer numbers are not cut: 1234 prints in full, and 16 characters hold any 32-bit int with
    // its sign and end mark.
    std::snprintf(digits, sizeof digits, "%03d", score);
    text->text = digits;
    GameObject* o = text->gameObject();
    // A pulse still running is stopped and the size put back first, so scores in quick succession
    // do not start from a half-grown text.
    Tween::Stop(o);
    o->transform().SetLocalScale(scoreScale);
    Tween::ScaleTo(o, {.scale = Vec3(scoreScale.x * PULSE_SCALE, scoreScale.y * PULSE_SCALE, scoreScale.z),
                       .time = 0.25f,
                       .loop = TweenLoop::PingPong});
    text->color = SCORE_GREEN;
    // Without this, a score at 0 s and another at 0.5 s would have the second pulse ended at 0.75
    // s by the first call; now it runs until 1.25 s.
    CancelInvoke("StopPulse");
    Invoke("StopPulse", PULSE_SECONDS);
}

void TopBar::StopPulse() {
    TextMesh* text = scoreTextMesh.get();
    if (text == nullptr)
        return;
    // The ping-pong tween loops, so it is stopped before the short tween back to scoreScale starts
    // on the same object.
    Tween::Stop(text->gameObject());
    text->color = Color::White();
    Tween::ScaleTo(text->gameObject(), {.scale = scoreScale, .time = 0.05f});
}

void TopBar::SetTime(float seconds) {
    if (TextMesh* text = timeTextMesh.get())
        text->text = Util::GetTimeTextFromSeconds(seconds);
}

} // namespace wb
