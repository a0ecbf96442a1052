#pragma once

#include "board/LevelInfo.h"
#include "engine/ClassInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

struct Sprite;

// One category of word boards, as the scene (the generated board pack) gives it. The name is the
// category's key and title; it goes into the progress record as it stands, so it must hold neither a
// double quote, a backslash nor a semicolon.
struct CategoryInfo {
    std::string name;
    int order = 0; // place in the category list, 0 first; the category sorted last is not listed
    std::string description;
    std::shared_ptr<Sprite> icon;
    std::vector<LevelInfo> levelInfos;

    // The categories in list order: by `order` from low to high, equal orders in array order.
    static std::vector<const CategoryInfo*> SortByOrder(const std::vector<CategoryInfo>& categories);
    // The category sorted last: not offered in the category list (the challenge boards); none when
    // there are no categories.
    static const CategoryInfo* Hidden(const std::vector<CategoryInfo>& categories);
};

// {"name": "Animals", "order": 0, "description": "...", "icon": "category_animals",
//  "levelInfos": [ {...}, ... ]}; every member optional.
template <> struct FieldCodec<CategoryInfo> {
    static bool Read(const Value& v, CategoryInfo& out, LoadContext& ctx, std::string& error);
    static Value Write(const CategoryInfo& category);
};

} // namespace wb
