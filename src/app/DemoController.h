#pragma once

#include "engine/Component.h"

#include <vector>

namespace wb {

class AudioSource;
class TypeRegistry;
class ParticleSystem;
class Animation;
class Text;

// Drives the developers' showcase scene: its button, toggle and slider report what they did in the
// log, so the runtime can be seen (and tested) before the game's own screens exist.
class DemoController : public Component {
    WB_COMPONENT(DemoController, Component)
public:
    static void Describe(ClassInfo<DemoController>& c);

    Ref<AudioSource> clickSound;
    Ref<ParticleSystem> burst;
    Ref<Animation> hopper;
    Ref<Text> sliderLabel;
    Ref<Text> toggleLabel;
    Ref<GameObject> background; // scaled to cover whatever the camera shows
    // One page at a time: the showcase, then the world-space buttons and sliders.
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<GameObject>> pageControls; // canvas controls that belong to the first page
    Ref<Text> pageCaption;
    int page = 0;
    int clicks = 0;

    // Keeps the whole 14 x 10 stage in view in portrait windows too, with the background behind
    // all of it.
    void LateUpdate() override;
    // The same for any developer scene: the main camera shows the whole stage, and the background
    // (when given) is scaled to cover what it shows.
    static void KeepStageInView(GameObject* stageBackground);
    void Start() override;

    void OnPlayButton();
    void OnToggleChanged(bool on);
    void OnSliderChanged(float value);
    void OnNextPage();
    // Until the title screen exists, the showcase is the way into the arcade round.
    void OnPlayArcade();
};

void RegisterDemoComponents(TypeRegistry& registry);

} // namespace wb
