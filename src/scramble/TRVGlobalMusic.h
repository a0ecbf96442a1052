#pragma once

#include "engine/Component.h"

#include <string>

namespace wb::Tarvolin {

// Keeps one music object playing across scene loads. A scene's music object carries it; when the
// scene is loaded again, the copy it brings destroys itself as it is created (provided one of the
// tagged objects has an instanceTime of 0 or less, which the shipped scenes keep), and the object
// that came first plays on.
class TRVGlobalMusic : public Component {
    WB_COMPONENT(TRVGlobalMusic, Component)
public:
    static void Describe(ClassInfo<TRVGlobalMusic>& c);

    std::string musicTag = "Music";
    float instanceTime = 0;

    void Awake() override;
    void Start() override;
};

} // namespace wb::Tarvolin
