#include "screens/ScreenController.h"
#include "support/AdsFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace wb;

namespace {

// Screen controllers named in a scene's objects, with the names of the objects that carry them.
void CollectScreens(const Value& object, std::vector<std::string>& holders) {
    if (const Value* components = object.Find("components")) {
        for (const Value& c : components->items()) {
            const Value* type = c.Find("type");
            const TypeInfo* info = type != nullptr ? TypeRegistry::Global().Find(type->asString()) : nullptr;
            if (info != nullptr && info->IsA(ScreenController::TypeName)) {
                const Value* name = object.Find("name");
                holders.push_back(name != nullptr ? name->asString() : "(unnamed)");
            }
        }
    }
    if (const Value* children = object.Find("children")) {
        for (const Value& child : children->items())
            CollectScreens(child, holders);
    }
}

class ShippedScenesTest : public test::AdsTest {};

// Every scene the game ships holds one screen, on the object the world buttons look for; the title's
// boards are screens of their own under their own names.
TEST_F(ShippedScenesTest, EverySceneCarriesOneScreenController) {
    int scenes = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(WB_ASSET_DIR) / "scenes")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        Value scene;
        std::string error;
        ASSERT_TRUE(Value::Parse(text.str(), scene, error)) << entry.path() << ": " << error;
        std::vector<std::string> holders;
        for (const Value& object : scene.Find("objects")->items())
            CollectScreens(object, holders);
        EXPECT_EQ(std::count(holders.begin(), holders.end(), "ScreenController"), 1) << entry.path();
        ++scenes;
    }
    EXPECT_GE(scenes, 5);
}

} // namespace
