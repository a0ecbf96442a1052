#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <map>
#include <string>

namespace wb {

// One way to lay out the challenge world's top bar: where each child goes (local positions by child
// path), how wide the whole bar is drawn, and how tall its background strip is.
struct TopBarArrangement {
    std::map<std::string, Vec3> positions;
    float width = 12;        // world units at scale 1, fitted into the screen's width
    float stripHeight = 1.3; // world units at scale 1
};

template <> struct FieldCodec<TopBarArrangement> {
    static bool Read(const Value& v, TopBarArrangement& out, LoadContext& ctx, std::string& error);
    static Value Write(const TopBarArrangement& a);
};

// The top bar of a challenge world, held to the top edge of the view: one row on a wide screen, two
// rows on a narrow one, shrunk (never grown) to the screen's width. Laid out when it starts and again
// whenever the view changes shape.
class ChallengeTopBar : public Component {
    WB_COMPONENT(ChallengeTopBar, Component)
public:
    static void Describe(ClassInfo<ChallengeTopBar>& c);

    TopBarArrangement wide, narrow;
    float narrowAspect = 1.0f; // a view narrower than this (width over height) takes the two rows
    float margin = 0.1f;       // world units kept free at each side
    Ref<GameObject> strip;     // the background, a sliced sprite stretched to the arrangement's height

    bool isNarrow = false;
    float fitScale = 1;
    // The height the bar takes from the top of the view, in world units.
    float Height() const;

    void Apply();

    void Start() override;
    void LateUpdate() override;

private:
    float appliedAspect_ = 0;
    float appliedOrthographicSize_ = 0;
};

} // namespace wb
