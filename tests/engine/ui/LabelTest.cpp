/*
 * Pins down how label text is written, read and looked up on objects that carry a world TextMesh,
 * a UI Text, both or neither. SetLabel and GetLabel work on the object itself and prefer the
 * TextMesh; FindLabel searches a hierarchy with the same preference. An object without a label,
 * like a null one, gives false, an empty string or null.
 */
#include "engine/ui/Label.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace wb;

namespace {

class LabelTest : public test::EngineTest {};

TEST_F(LabelTest, WorldAndUiTextsTakeTheLabelTheWorldTextFirst) {
    GameObject* world = GameObject::Create("World");
    auto* mesh = world->AddComponent<TextMesh>();
    GameObject* ui = GameObject::Create("Ui");
    auto* text = ui->AddComponent<Text>();
    GameObject* both = GameObject::Create("Both");
    auto* bothMesh = both->AddComponent<TextMesh>();
    auto* bothText = both->AddComponent<Text>();
    // A marker that must survive the SetLabel on this object, which writes the world text alone.
    bothText->text = "untouched";
    GameObject* plain = GameObject::Create("Plain");

    EXPECT_TRUE(SetLabel(world, "12"));
    EXPECT_EQ(mesh->text, "12");
    EXPECT_TRUE(SetLabel(ui, "BEST: 40"));
    EXPECT_EQ(text->text, "BEST: 40");
    EXPECT_TRUE(SetLabel(both, "7"));
    EXPECT_EQ(bothMesh->text, "7");
    EXPECT_EQ(bothText->text, "untouched");
    EXPECT_EQ(GetLabel(ui), "BEST: 40");
    EXPECT_EQ(GetLabel(both), "7");

    EXPECT_FALSE(SetLabel(plain, "x"));
    EXPECT_FALSE(SetLabel(nullptr, "x"));
    EXPECT_EQ(GetLabel(plain), "");
    EXPECT_EQ(GetLabel(nullptr), "");
}

TEST_F(LabelTest, TheLabelBelowAnObjectIsFoundAmongHiddenChildrenToo) {
    GameObject* slot = GameObject::Create("Slot");
    GameObject* face = GameObject::Create("Face", slot);
    GameObject* letter = GameObject::Create("Letter", face);
    letter->AddComponent<Text>();
    face->SetActive(false);
    EXPECT_EQ(FindLabel(slot), letter);
    // Mesh comes after Face under Slot, so taking the first label of either kind would still give
    // Letter.
    GameObject* mesh = GameObject::Create("Mesh", slot);
    mesh->AddComponent<TextMesh>();
    EXPECT_EQ(FindLabel(slot), mesh) << "a world text anywhere below wins";
    EXPECT_EQ(FindLabel(GameObject::Create("Empty")), nullptr);
    EXPECT_EQ(FindLabel(nullptr), nullptr);
}

} // namespace
