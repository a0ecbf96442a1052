/*
 * Lays out the bar for the current camera and reads and writes its arrangements as scene data.
 * Apply does the whole layout and remembers the camera's aspect and size; LateUpdate compares them
 * each frame and calls Apply again when either differs. A camera that only moves does not trigger
 * a new layout.
 */
#include "progression/ChallengeTopBar.h"

#include "board/SceneDataCodec.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace wb {

bool FieldCodec<TopBarArrangement>::Read(const Value& v, TopBarArrangement& out, LoadContext& ctx,
                                         std::string& error) {
    if (!v.isObject())
        return (error = "expected a top bar arrangement, got " + v.Describe()), false;
    if (!v.OnlyMembers({"positions", "width", "stripHeight"}, error))
        return false;
    // Starts from the defaults, so nothing of the previous arrangement is left over.
    out = TopBarArrangement();
    return detail::ReadMember(v, "positions", out.positions, ctx, error) &&
           detail::ReadMember(v, "width", out.width, ctx, error) &&
           detail::ReadMember(v, "stripHeight", out.stripHeight, ctx, error);
}

Value FieldCodec<TopBarArrangement>::Write(const TopBarArrangement& a) {
    Value v = Value::MakeObject();
    v.Set("positions", FieldCodec<std::map<std::string, Vec3>>::Write(a.positions));
    v.Set("width", a.width);
    v.Set("stripHeight", a.stripHeight);
    return v;
}

void ChallengeTopBar::Describe(ClassInfo<ChallengeTopBar>& c) {
    WB_FIELD(c, wide);
    WB_FIELD(c, narrow);
    WB_FIELD(c, narrowAspect);
    WB_FIELD(c, margin);
    WB_FIELD(c, strip);
    WB_STATE(c, isNarrow);
    WB_STATE(c, fitScale);
    WB_OPERATION(c, Apply);
}

float ChallengeTopBar::Height() const {
    // Follows the last Apply, which sets both isNarrow and fitScale.
    return (isNarrow ? narrow : wide).stripHeight * fitScale;
}

void ChallengeTopBar::Start() {
    Apply();
}

void ChallengeTopBar::LateUpdate() {
    const Camera* camera = Camera::main();
    if (camera != nullptr &&
        (camera->aspect() != appliedAspect_ || camera->orthographicSize != appliedOrthographicSize_))
        Apply();
}

void ChallengeTopBar::Apply() {
    const Camera* camera = Camera::main();
    // Nothing is remembered in this case, so LateUpdate applies the layout once a camera appears.
    if (camera == nullptr)
        return;
    appliedAspect_ = camera->aspect();
    appliedOrthographicSize_ = camera->orthographicSize;
    isNarrow = appliedAspect_ < narrowAspect;
    const TopBarArrangement& a = isNarrow ? narrow : wide;
    for (const auto& [path, position] : a.positions) {
        // A path that matches no child is skipped.
        if (Transform* child = transform().Find(path))
            child->SetLocalPosition(position);
    }
    if (GameObject* background = strip.get()) {
        if (auto* sprite = background->GetComponent<SpriteRenderer>())
            sprite->size.y = a.stripHeight;
        Vec3 p = background->transform().localPosition();
        // Half the height below the bar's origin, so a centred sprite has its top edge on the
        // origin, which is placed on the view's top edge below.
        p.y = -a.stripHeight / 2;
        background->transform().SetLocalPosition(p);
    }
    const float viewHeight = 2 * camera->orthographicSize;
    const float viewWidth = viewHeight * appliedAspect_;
    // An orthographic size of 5 and an aspect of 0.6 give a view 6 wide; with a margin of 0.1 and
    // a bar width of 12 the scale is 5.8 / 12, about 0.48.
    fitScale = a.width > 0 ? std::min(1.0f, (viewWidth - 2 * margin) / a.width) : 1.0f;
    transform().SetLocalScale({fitScale, fitScale, 1});
    const Vec3 top = camera->transform().position() + Vec3(0, camera->orthographicSize, 0);
    // Keeps the bar's own z, so its depth does not follow the camera's.
    transform().SetPosition({top.x, top.y, transform().position().z});
}

} // namespace wb
