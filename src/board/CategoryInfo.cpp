/*
 * Puts the scene's categories in list order, picks out the one kept off the list, and converts a
 * category to and from its Value object. The ordering works on pointers into the caller's vector,
 * so its results hold only while that vector lives and is not resized.
 */
#include "board/CategoryInfo.h"

#include "board/SceneDataCodec.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace wb {

std::vector<const CategoryInfo*> CategoryInfo::SortByOrder(const std::vector<CategoryInfo>& categories) {
    std::vector<const CategoryInfo*> sorted;
    sorted.reserve(categories.size());
    for (const CategoryInfo& category : categories)
        sorted.push_back(&category);
    // Stable, so equal orders keep their places: orders 2, 0, 2 come out as elements 1, 0, 2, and
    // Hidden then picks element 2.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CategoryInfo* a, const CategoryInfo* b) { return a->order < b->order; });
    return sorted;
}

const CategoryInfo* CategoryInfo::Hidden(const std::vector<CategoryInfo>& categories) {
    const auto sorted = SortByOrder(categories);
    return sorted.empty() ? nullptr : sorted.back();
}

bool FieldCodec<CategoryInfo>::Read(const Value& v, CategoryInfo& out, LoadContext& ctx, std::string& error) {
    if (!v.isObject())
        return (error = "expected a category object, got " + v.Describe()), false;
    if (!v.OnlyMembers({"name", "order", "description", "icon", "levelInfos"}, error))
        return false;
    // Clears what a reused object held, so a member missing from v ends at its default. The &&
    // chain stops at the first member that fails.
    out = CategoryInfo();
    return detail::ReadMember(v, "name", out.name, ctx, error) &&
           detail::ReadMember(v, "order", out.order, ctx, error) &&
           detail::ReadMember(v, "description", out.description, ctx, error) &&
           detail::ReadMember(v, "icon", out.icon, ctx, error) &&
           detail::ReadMember(v, "levelInfos", out.levelInfos, ctx, error);
}

Value FieldCodec<CategoryInfo>::Write(const CategoryInfo& category) {
    Value v = Value::MakeObject();
    v.Set("name", category.name);
    v.Set("order", category.order);
    v.Set("description", category.description);
    v.Set("icon", FieldCodec<std::shared_ptr<Sprite>>::Write(category.icon));
    v.Set("levelInfos", FieldCodec<std::vector<LevelInfo>>::Write(category.levelInfos));
    return v;
}

} // namespace wb
