#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class AudioClip;
class Text;
class TextMesh;

// A slow reveal of up to three stars, each with its sound and a caption that pops in under it. The
// stars start at nothing; the first appears two seconds after ShowStars, and each one takes two
// seconds before the next.
class StarDisplayController : public Component {
    WB_COMPONENT(StarDisplayController, Component)
public:
    static void Describe(ClassInfo<StarDisplayController>& c);

    static constexpr int MAX_STARS = 3;
    static constexpr float FIRST_STAR_DELAY = 2.0f;
    static constexpr float STAR_SECONDS = 2.0f;

    // --- Set in the scene ---------------------------------------------------------------------------
    std::vector<Ref<GameObject>> starObjs;
    std::vector<std::shared_ptr<AudioClip>> starSounds;
    std::vector<std::string> messages; // one caption per star

    // --- State --------------------------------------------------------------------------------------
    std::vector<Vec3> starScales; // each star's own size, taken when enabled
    int numOfStars = 0;
    int currentStarIndex = 0;
    Ref<Text> captionText;     // the first canvas text among its children
    Ref<TextMesh> captionMesh; // the first world text among its children

    // Stars to show (limited to 0 ... 3) with their captions.
    void ShowStars(int count, const std::vector<std::string>& captions);
    // The same with the captions the scene set.
    void ShowStars(int count);
    void AnimateStar();
    // Two seconds after a star: its caption goes and the next star, if any, comes.
    void FinishStar();
    void ClearCaptions();

    void Awake() override;
    void OnEnable() override;
};

} // namespace wb
