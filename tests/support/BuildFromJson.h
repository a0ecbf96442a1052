#pragma once

#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace wb::test {

// Builds an object from scene-file JSON, as a scene would: its fields are set before it wakes.
inline GameObject* BuildObject(const std::string& json) {
    Prefab prefab;
    prefab.path = prefab.file = "test object";
    std::string error;
    EXPECT_TRUE(Value::Parse(json, prefab.data, error)) << error;
    return SceneManager::Instantiate(prefab);
}

} // namespace wb::test
