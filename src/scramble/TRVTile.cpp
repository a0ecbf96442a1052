/*
 * Draws one letter tile and moves it sideways to a target. Its look comes from two indices in
 * Preferences, one for the style and one for the font; RefeshTileAppearance reads them, shows the
 * chosen objects and then reapplies letter and colours. While there is a target, Update glides the
 * tile towards targetXPos, along an arc if ArcToTarget was called, and MoveToTargetPosNow ends the
 * move. The controller hears of the arrival in the following Update.
 */
#include "scramble/TRVTile.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVTileSettings.h"
#include "scramble/TextFormat.h"

#include <cmath>

namespace wb {

// Accepts only text that decodes to exactly one UTF-16 unit. Empty text, longer text and a
// character that needs a surrogate pair are refused, and out then keeps its value.
bool FieldCodec<char16_t>::Read(const Value& v, char16_t& out, LoadContext&, std::string& error) {
    if (v.isString()) {
        const std::u16string decoded = Tarvolin::TextFormat::Decode(v.asString());
        if (decoded.size() == 1)
            return (out = decoded[0]), true;
    }
    return (error = "expected one character, got " + v.Describe()), false;
}

Value FieldCodec<char16_t>::Write(const char16_t& c) {
    return Value(Tarvolin::TextFormat::Encode(c));
}

} // namespace wb

namespace wb::Tarvolin {

namespace {
constexpr float GLIDE_RATE = 3;         // share of the way per second
constexpr float SNAP_DISTANCE = 0.025f; // close enough to end the glide
// Wider than SNAP_DISTANCE, so a tile counts as on target shortly before its glide ends.
constexpr float ON_TARGET_DISTANCE = 0.1f;

template <class T> T* Chosen(const std::vector<Ref<T>>& list, int index) {
    if (list.empty())
        return nullptr;
    // A saved index may not fit this list: index 5 with three entries gives the first one. The
    // entry itself can still be null, so callers test the result.
    if (index < 0 || index >= static_cast<int>(list.size()))
        index = 0;
    return list[static_cast<size_t>(index)].get();
}
} // namespace

void TRVTile::Describe(ClassInfo<TRVTile>& c) {
    WB_FIELD(c, tileSettings);
    WB_FIELD(c, texts);
    WB_FIELD(c, tileSprite);
    WB_FIELD(c, spriteLayerIndex);
    WB_FIELD(c, letterLayerIndex);
    WB_FIELD(c, spriteSwapLayerIndex);
    WB_FIELD(c, letterSwapLayerIndex);
    WB_FIELD(c, spriteSwapLayerIndex2);
    WB_FIELD(c, letterSwapLayerIndex2);
    WB_FIELD(c, spriteDragLayerIndex);
    WB_FIELD(c, letterDragLayerIndex);
    WB_FIELD(c, letterRoom);
    WB_STATE(c, activeTileSettings);
    WB_STATE(c, activeText);
    WB_STATE(c, character);
    WB_STATE(c, isSelected);
    WB_STATE(c, targetXPos);
    WB_STATE(c, shouldSignalHasReachedTarget);
    WB_STATE(c, gameController);
    WB_OPERATION(c, RefeshTileAppearance);
    WB_OPERATION(c, MoveToTargetPosNow);
}

int TRVTile::GetSelectedTileSettingsIndex() {
    return Preferences::GetInt(TILE_SETTINGS_KEY, 0);
}
void TRVTile::SetSelectedTileSettingsIndex(int index) {
    Preferences::SetInt(TILE_SETTINGS_KEY, index);
}
int TRVTile::GetSelectedFontIndex() {
    return Preferences::GetInt(FONT_KEY, 0);
}
void TRVTile::SetSelectedFontIndex(int index) {
    Preferences::SetInt(FONT_KEY, index);
}

void TRVTile::Awake() {
    // Writing back what was read stores the default 0 when nothing has been saved yet.
    SetSelectedTileSettingsIndex(GetSelectedTileSettingsIndex());
    SetSelectedFontIndex(GetSelectedFontIndex());
    SetSortingLayerToOriginal();
}

void TRVTile::OnEnable() {
    RefeshTileAppearance();
}

void TRVTile::FindController() {
    if (gameController)
        return;
    TRVGameController* found = gameObject()->GetComponentInParent<TRVGameController>();
    if (found == nullptr)
        found = FindObjectOfType<TRVGameController>();
    gameController = found;
}

// The active style and text must be chosen before SetSelected runs, since it colours those two.
// The letter and selection come from the tile's own fields, so a change of look keeps both.
void TRVTile::RefeshTileAppearance() {
    for (const auto& style : tileSettings) {
        if (style)
            style->gameObject()->SetActive(false);
    }
    activeTileSettings = Chosen(tileSettings, GetSelectedTileSettingsIndex());
    if (activeTileSettings)
        activeTileSettings->gameObject()->SetActive(true);

    for (const auto& text : texts) {
        if (text)
            text->gameObject()->SetActive(false);
    }
    activeText = Chosen(texts, GetSelectedFontIndex());
    if (activeText)
        activeText->gameObject()->SetActive(true);

    FindController();
    SetText(character);
    SetSelected(isSelected);
}

void TRVTile::SetText(char16_t letter) {
    character = letter;
    const std::string text = GetText();
    // Every font gets the letter, so switching fonts never shows a stale one.
    for (const auto& mesh : texts) {
        if (mesh)
            mesh->text = text;
    }
    FitLetters();
}

void TRVTile::FitLetters() {
    const float face = tileSprite ? tileSprite->bounds().size().x : 0.0f;
    // Without a sprite, or with one of no width, there is nothing to fit to and the scales stay as
    // they are.
    if (!(face > 0))
        return;
    for (const auto& mesh : texts) {
        if (!mesh)
            continue;
        Transform& t = mesh->transform();
        // Back to full size before measuring, or an earlier shrink would count in the width and a
        // narrower letter could not grow again.
        t.SetLocalScale(Vec3::One());
        const float width = mesh->bounds().size().x;
        // Letters are only ever shrunk: with letterRoom 0.8 and a face 1 wide, a letter 1.6 wide
        // gets scale 0.5, while one 0.6 wide keeps 1.
        const float scale = width > letterRoom * face ? letterRoom * face / width : 1.0f;
        t.SetLocalScale({scale, scale, 1});
    }
}

std::string TRVTile::GetText() const {
    return TextFormat::Encode(character);
}

void TRVTile::SetSelected(bool selected) {
    TRVTileSettings* style = activeTileSettings.get();
    if (style == nullptr)
        return;
    if (tileSprite) {
        tileSprite->sprite = style->sprite;
        tileSprite->color = selected ? style->selectedColor : style->normalColor;
    }
    if (activeText)
        activeText->color = selected ? style->selectedTextColor : style->normalTextColor;
}

float TRVTile::GetSize() const {
    return tileSprite ? tileSprite->bounds().size().x : 0.0f;
}

float TRVTile::GetTargetXPos() const {
    return HasTarget() ? targetXPos : transform().position().x;
}

bool TRVTile::IsOnTargetPosition() const {
    return !HasTarget() || std::fabs(transform().position().x - targetXPos) < ON_TARGET_DISTANCE;
}

// Needs a target first, and the arc is measured from where the tile is now.
void TRVTile::ArcToTarget(float height) {
    if (!HasTarget())
        return;
    const Vec3 p = transform().position();
    // A height of 0 means no arc is running. During an arc the tile is off its resting height, so
    // a second call must keep the first arcRestY_ or the tile would come to rest too high or too
    // low.
    if (arcHeight_ == 0)
        arcRestY_ = p.y;
    arcStartX_ = p.x;
    arcHeight_ = height;
}

void TRVTile::MoveToTargetPosNow() {
    if (!HasTarget())
        return;
    Vec3 p = transform().position();
    p.x = targetXPos;
    if (arcHeight_ != 0)
        p.y = arcRestY_;
    arcHeight_ = 0;
    transform().SetPosition(p);
    // Only flagged here; the controller is called from the next Update, not from within this call.
    shouldSignalHasReachedTarget = true;
    targetXPos = DEFAULT_TARGET_X_POS;
    SetSortingLayerToOriginal();
}

void TRVTile::Update() {
    if (shouldSignalHasReachedTarget) {
        // Cleared before the call, so that a move finished by the controller inside
        // HasReachedTarget can raise it again without being lost.
        shouldSignalHasReachedTarget = false;
        if (gameController)
            gameController->HasReachedTarget();
    }
    if (!HasTarget())
        return;
    Vec3 p = transform().position();
    // Covers a share of what is left, so the tile slows down as it nears: at 0.02 s a frame it
    // goes 6% of the rest, from 1 away to 0.94. It would never quite arrive, hence the snap below.
    p.x = Mathf::Lerp(p.x, targetXPos, GLIDE_RATE * Time::deltaTime());
    if (arcHeight_ != 0) {
        // Up and down again over the share of the way already gone.
        const float whole = std::fabs(targetXPos - arcStartX_);
        // From 0 to 4, a tile at 1 has done 0.25 and stands at about 0.71 of the height; at 2 it
        // is at the top. A path of no length counts as done, and the clamp covers a target that
        // changes on the way.
        const float done = whole > 0 ? 1 - std::fabs(targetXPos - p.x) / whole : 1;
        p.y = arcRestY_ + arcHeight_ * std::sin(Mathf::PI * Mathf::Clamp01(done));
    }
    transform().SetPosition(p);
    if (std::fabs(p.x - targetXPos) < SNAP_DISTANCE)
        MoveToTargetPosNow();
}

void TRVTile::SetOrders(int spriteOrder, int letterOrder) {
    if (tileSprite)
        tileSprite->sortingOrder = spriteOrder;
    // Hidden fonts get the order as well, so a change of font keeps the tile's place in the stack.
    for (const auto& mesh : texts) {
        if (mesh)
            mesh->sortingOrder = letterOrder;
    }
}

void TRVTile::SetSortingLayerToOriginal() {
    SetOrders(spriteLayerIndex, letterLayerIndex);
}
void TRVTile::SetSortingLayerForDragging() {
    SetOrders(spriteDragLayerIndex, letterDragLayerIndex);
}

void TRVTile::SetSortingLayerForSwapping(int depth) {
    // Any depth other than 1 takes the second pair of orders.
    if (depth == 1) {
        SetOrders(spriteSwapLayerIndex, letterSwapLayerIndex);
    } else {
        SetOrders(spriteSwapLayerIndex2, letterSwapLayerIndex2);
    }
}

// Like the two below, gives null while no style is active.
std::shared_ptr<AudioClip> TRVTile::GetSelectedSound() const {
    return activeTileSettings ? activeTileSettings->selectedSound : nullptr;
}
std::shared_ptr<AudioClip> TRVTile::GetSwapSound() const {
    return activeTileSettings ? activeTileSettings->swapSound : nullptr;
}
std::shared_ptr<AudioClip> TRVTile::GetReleaseSound() const {
    return activeTileSettings ? activeTileSettings->releaseSound : nullptr;
}

} // namespace wb::Tarvolin
