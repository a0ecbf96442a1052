#include "scramble/TRVGlobalMusic.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>

namespace wb::Tarvolin {

void TRVGlobalMusic::Describe(ClassInfo<TRVGlobalMusic>& c) {
    WB_FIELD(c, musicTag);
    WB_FIELD(c, instanceTime);
}

void TRVGlobalMusic::Awake() {
    std::vector<GameObject*> tagged = GameObject::FindGameObjectsWithTag(musicTag);
    // The object being created counts among them whether or not the search sees it yet.
    if (std::find(tagged.begin(), tagged.end(), gameObject()) == tagged.end())
        tagged.push_back(gameObject());
    if (tagged.size() < 2)
        return;
    const bool anyFresh = std::any_of(tagged.begin(), tagged.end(), [](GameObject* o) {
        const auto* keeper = o->GetComponent<TRVGlobalMusic>();
        return keeper != nullptr && keeper->instanceTime <= 0;
    });
    if (!anyFresh)
        return;
    Debug::Log("TRVGlobalMusic ", name(), ": another music object plays already");
    // Switched off at once, so its audio does not start in the frame before it goes.
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

void TRVGlobalMusic::Start() {
    DontDestroyOnLoad(gameObject());
}

} // namespace wb::Tarvolin
