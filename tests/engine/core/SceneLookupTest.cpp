/*
 * Checks that components can be found by C++ type and by class name across the loaded scenes. The
 * tests build small object trees on the engine fixture, put some objects or components to sleep,
 * and compare the pointers that come back. Dialog derives from Panel so that the search by name
 * has a derived class to match.
 */
#include "engine/core/Recorder.h"
#include "support/EngineFixture.h"

using namespace wb;
using wb::test::Recorder;

namespace {

class Panel : public Component {
    WB_COMPONENT(Panel, Component)
};
class Dialog : public Panel {
    WB_COMPONENT(Dialog, Panel)
};

class SceneLookupTest : public test::EngineTest {};

// Survivors live in a scene of their own; lookups go through every loaded scene, survivors last.
TEST_F(SceneLookupTest, ComponentsOfATypeAreFoundInEveryLoadedSceneActiveOnesUnlessAsked) {
    GameObject* survivor = GameObject::Create("Survivor");
    auto* kept = survivor->AddComponent<Recorder>();
    DontDestroyOnLoad(survivor);
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root);
    auto* asleep = hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    // Created after "Hidden", so in child order the sleeping Recorder comes first and a search
    // that includes inactive objects meets it before this one.
    auto* awake = GameObject::Create("Child", root)->AddComponent<Recorder>();

    EXPECT_EQ(FindObjectOfType<Recorder>(), awake);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), asleep) << "depth first, in the order of the children";
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{awake, kept}));
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{asleep, awake, kept}));
    EXPECT_EQ(FindObjectOfType<Panel>(), nullptr);

    Destroy(awake->gameObject());
    Step();
    EXPECT_EQ(FindObjectOfType<Recorder>(), kept);
}

TEST_F(SceneLookupTest, ByTypeNameTheFirstEnabledComponentOfTheClassOrADerivedOne) {
    auto* disabled = GameObject::Create("Off")->AddComponent<Dialog>();
    disabled->SetEnabled(false);
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->AddComponent<Dialog>();
    inactive->SetActive(false);
    // Created last: the search has to pass over a disabled Dialog and one on an inactive object to
    // reach it.
    auto* dialog = GameObject::Create("On")->AddComponent<Dialog>();

    EXPECT_EQ(FindObjectOfType("Panel"), dialog);
    EXPECT_EQ(FindObjectOfType("Dialog"), dialog);
    EXPECT_EQ(FindObjectOfType("Recorder"), nullptr);
}

} // namespace
