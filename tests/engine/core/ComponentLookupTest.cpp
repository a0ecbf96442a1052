#include "support/EngineFixture.h"

using namespace wb;

namespace {

class Shape : public Component {
    WB_COMPONENT(Shape, Component)
};
class Circle : public Shape {
    WB_COMPONENT(Circle, Shape)
};
// Declares nothing of its own: its description is its base's, so only dynamic_cast can tell it apart.
class Blob : public Shape {};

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
    Shape* shape = o->AddComponent<Shape>();
    Blob* blob = o->AddComponent<Blob>();
    Label* label = o->AddComponent<Label>();

    EXPECT_EQ(o->GetComponent<Component>(), shape);
    EXPECT_EQ(o->GetComponent<Shape>(), shape);
    EXPECT_EQ(o->GetComponent<Circle>(), nullptr) << "a Shape is no Circle";
    EXPECT_EQ(o->GetComponent<Blob>(), blob) << "the Shape before it shares its description";
    EXPECT_EQ(o->GetComponent<Named>(), label);
    EXPECT_EQ(o->GetComponent<Label>(), label);

    Circle* circle = o->AddComponent<Circle>();
    EXPECT_EQ(o->GetComponent<Circle>(), circle);
    EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{shape, blob, circle}));
    EXPECT_EQ(o->GetComponents<Blob>(), (std::vector<Blob*>{blob}));
    // Through the second base the pointer must be adjusted, not reinterpreted.
    EXPECT_EQ(static_cast<Named*>(label), o->GetComponent<Named>());
    EXPECT_EQ(ComponentAs<Label>(static_cast<Component*>(label)), label);
    EXPECT_EQ(ComponentAs<Label>(nullptr), nullptr);
}

} // namespace
