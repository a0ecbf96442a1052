/*
 * Gives render tests a known screen, short ways to make cameras and sprites, and draw lists that
 * can be compared as lists of names. Objects made through Named are remembered by instance id; the
 * builder's items carry that id, and NameOf turns it back into the name.
 */
#pragma once

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/EngineFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wb::test {

// A run with a 1280 × 800 screen and helpers to build drawn objects and read the draw list back by
// object name.
class DrawTest : public EngineTest {
protected:
    DrawTest() { Screen::State().SetSize(1280, 800); }

    static std::shared_ptr<Sprite> MakeSprite(const std::string& name, float w = 128, float h = 128) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->widthPx = w;
        s->heightPx = h;
        return s;
    }

    // Objects created any other way come back as "?" from NameOf, so tests make whatever they
    // expect to see drawn through this.
    GameObject* Named(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        names_[o->instanceId()] = name;
        return o;
    }

    // Recorded by name as well, because the background item of a camera that clears is listed
    // under the camera's object.
    Camera* MakeCamera(const std::string& name, Vec3 position, float size = 5, float depth = 0) {
        GameObject* o = Named(name);
        o->transform().SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        c->depth = depth;
        return c;
    }

    SpriteRenderer* SpriteAt(const std::string& name, Vec3 position, const std::string& layer = "Default",
                             int order = 0) {
        GameObject* o = Named(name);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        // The sprite shares the object's name unless a test replaces it.
        r->sprite = MakeSprite(name);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }

    DrawList Build() {
        // A fresh list for each call, so repeated builds don't add up.
        DrawList list;
        DrawListBuilder::Build(list);
        return list;
    }

    std::string NameOf(const DrawItem& item) const {
        auto it = names_.find(item.objectId);
        return it == names_.end() ? "?" : it->second;
    }
    // The names of the objects that made the items, in drawing order.
    std::vector<std::string> Order(const DrawList& list) const {
        // One entry per item, so an object that makes two items is named twice.
        std::vector<std::string> out;
        for (const DrawItem& item : list.items)
            out.push_back(NameOf(item));
        return out;
    }
    // Returns the first match or null. The pointer goes into the list, so keep the list in a
    // variable rather than passing a temporary.
    const DrawItem* Find(const DrawList& list, const std::string& name) const {
        for (const DrawItem& item : list.items) {
            if (NameOf(item) == name)
                return &item;
        }
        return nullptr;
    }

    InputSystem& in() { return Input::State(); }

private:
    // Entries stay after an object is destroyed; lookups go by id, so equal names don't clash.
    std::map<uint64_t, std::string> names_;
};

} // namespace wb::test
