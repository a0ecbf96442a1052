#include "support/EngineFixture.h"

using namespace wb;

namespace {

class LookupShape : public Component {
    WB_COMPONENT(LookupShape, Component)
};
class LookupCircle : public LookupShape {
    WB_COMPONENT(LookupCircle, LookupShape)
};
// Declares nothing of its own: its description is its base's, so only dynamic_cast can tell it apart.
class Blob : public LookupShape {};

class Named {
public:
    virtual ~Named() = default;
};
class Label : public Component, public Named {
    WB_COMPONENT(Label, Component)
};

using ComponentLookupTest = test::EngineTest;

// Lookups by class compare class descriptions; they must answer as dynamic_cast would, whatever the
// order of the components and whether a class declares itself or not.
TEST_F(ComponentLookupTest, FindsByClassBaseInterfaceAndUndescribedSubclass) {
    GameObject* o = GameObject::Create("Thing");
    LookupShape* shape = o->AddComponent<LookupShape>();
    Blob* blob = o->AddComponent<Blob>();
    Label* label = o->AddComponent<Label>();

    EXPECT_EQ(o->GetComponent<Component>(), shape);
    EXPECT_EQ(o->GetComponent<LookupShape>(), shape);
    EXPECT_EQ(o->GetComponent<LookupCircle>(), nullptr) << "a LookupShape is no LookupCircle";
    EXPECT_EQ(o->GetComponent<Blob>(), blob) << "the LookupShape before it shares its description";
    EXPECT_EQ(o->GetComponent<Named>(), label);
    EXPECT_EQ(o->GetComponent<Label>(), label);

    LookupCircle* circle = o->AddComponent<LookupCircle>();
    EXPECT_EQ(o->GetComponent<LookupCircle>(), circle);
    EXPECT_EQ(o->GetComponents<LookupShape>(), (std::vector<LookupShape*>{shape, blob, circle}));
    EXPECT_EQ(o->GetComponents<Blob>(), (std::vector<Blob*>{blob}));
    // Through the second base the pointer must be adjusted, not reinterpreted.
    EXPECT_EQ(static_cast<Named*>(label), o->GetComponent<Named>());
    EXPECT_EQ(ComponentAs<Label>(static_cast<Component*>(label)), label);
    EXPECT_EQ(ComponentAs<Label>(nullptr), nullptr);
}

} // namespace
