#include "engine/ClassInfo.h"
#include "engine/EngineRegistry.h"
#include "game/GameRegistry.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb::test {
namespace {

// Resolves the one object a reference field is pointed at, and runs the deferred reads at once.
class OneTargetContext : public LoadContext {
public:
    explicit OneTargetContext(GameObject* target)
        : target_(target) {}
    GameObject* ResolvePath(const std::string& path) override { return path == "Target" ? target_ : nullptr; }
    void Defer(std::function<bool(std::string& error)> resolve) override {
        deferred_.push_back(std::move(resolve));
    }
    bool Finish(std::string& error) {
        std::vector<std::function<bool(std::string&)>> pending;
        pending.swap(deferred_);
        for (auto& resolve : pending) {
            if (!resolve(error))
                return false;
        }
        return true;
    }

private:
    GameObject* target_;
    std::vector<std::function<bool(std::string&)>> deferred_;
};

// Written values are compared as a scene file would hold them; floats only as closely as a float
// keeps them.
bool SameValue(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        const double x = a.asDouble(), y = b.asDouble();
        return x == y || std::fabs(x - y) <= 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.isArray() && b.isArray()) {
        if (a.items().size() != b.items().size())
            return false;
        for (size_t i = 0; i < a.items().size(); ++i) {
            if (!SameValue(a.items()[i], b.items()[i]))
                return false;
        }
        return true;
    }
    if (a.isObject() && b.isObject()) {
        if (a.members().size() != b.members().size())
            return false;
        for (const auto& [key, member] : a.members()) {
            const Value* other = b.Find(key);
            if (other == nullptr || !SameValue(member, *other))
                return false;
        }
        return true;
    }
    return a == b;
}

// Values unlike the field's default that its reader may take, found without logging anything:
// numbers move (down for a colour channel at its top, so colours stay colours), flags flip, texts
// grow, and lists and objects change in every such leaf; empty references and assets name a thing
// that exists. The first one the reader takes is the one checked; enum names and lists of other
// things may take none.
class Perturber {
public:
    explicit Perturber(LoadContext& probe)
        : probe_(probe) {}

    std::vector<Value> Candidates(const FieldInfo& field, Component& scratch, const Value& v) const {
        if (v.isNull()) {
            // The reader's complaint about a value of the wrong kind says which kind it takes.
            std::string error;
            field.read(scratch, Value(true), probe_, error);
            for (const auto& [complaint, name] : NAMED_THINGS) {
                if (error.find(complaint) != std::string::npos)
                    return {Value(name)};
            }
            return {};
        }
        std::vector<Value> out = {Shift(v, +1, true), Shift(v, -1, true), Shift(v, +1, false)};
        if (v.isString())
            out.emplace_back(v.asString().empty() ? "x" : "");
        return out;
    }

private:
    static Value Shift(const Value& v, int direction, bool growTexts) {
        if (v.isBool())
            return Value(!v.asBool());
        if (v.isInt())
            return Value(v.asInt() + direction);
        if (v.isNumber())
            return Value(v.asDouble() + (v.asDouble() >= 0.75 ? -0.25 : 0.25) * direction);
        if (v.isString())
            return growTexts ? Value(v.asString() + "x") : v;
        if (v.isArray()) {
            Value out = Value::MakeArray();
            for (const Value& item : v.items())
                out.PushBack(Shift(item, direction, growTexts));
            return out;
        }
        if (v.isObject()) {
            Value out = Value::MakeObject();
            for (const auto& [key, member] : v.members())
                out.Set(key, Shift(member, direction, growTexts));
            return out;
        }
        return v;
    }

    static constexpr std::pair<const char*, const char*> NAMED_THINGS[] = {
        {"expected an object path", "Target"},       {"expected a sprite name", "backdrop"},
        {"expected a sound name", "button_click"},   {"expected a prefab path", "prefabs/ArcadeHintRow"},
        {"expected a clip name", "BlackAreaHidden"}, {"expected a controller name", "BlackAreaAnimator"},
    };
    LoadContext& probe_;
};

class FieldRoundTripTest : public EngineTest {
protected:
    FieldRoundTripTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
    }
};

// What the scene reader takes for a field, the writer writes back the same, for every described
// field of every component class scene files can name: first the field's default (so a dump of a
// fresh component reads back as that component), then a value unlike it (so a field reads into the
// member it writes from).
TEST_F(FieldRoundTripTest, EveryFieldOfEveryComponentReadsBackWhatItWrites) {
    GameObject* target = GameObject::Create("Target");
    OneTargetContext context(target);
    Perturber perturber(context);
    std::vector<std::string> faults;
    int types = 0, fields = 0, changed = 0;
    for (const std::string& name : TypeRegistry::Global().Names()) {
        const TypeInfo* type = TypeRegistry::Global().Find(name);
        if (type == nullptr || !type->create)
            continue; // abstract: its fields are checked on the classes made from it
        ++types;
        std::unique_ptr<Component> fresh = type->create();
        std::unique_ptr<Component> scratch = type->create();
        for (const FieldInfo& field : type->fields) {
            const std::string where = name + "." + field.name;
            const Value written = field.write(*fresh);
            if (field.readOnly)
                continue; // run-time state: shown in dumps, never read from a scene
            ++fields;
            std::string error;
            if (!field.read(*scratch, written, context, error) || !context.Finish(error)) {
                faults.push_back(where + ": its default " + written.ToJson() +
                                 " does not read back: " + error);
                continue;
            }
            if (const Value again = field.write(*scratch); !SameValue(again, written)) {
                faults.push_back(where + ": default " + written.ToJson() + " reads back as " +
                                 again.ToJson());
                continue;
            }
            for (const Value& other : perturber.Candidates(field, *scratch, written)) {
                if (SameValue(other, written))
                    continue;
                std::string ignored;
                if (!field.read(*scratch, other, context, ignored) || !context.Finish(ignored))
                    continue; // not a value of this field's kind
                ++changed;
                if (const Value again = field.write(*scratch); !SameValue(again, other))
                    faults.push_back(where + ": " + other.ToJson() + " reads back as " + again.ToJson());
                break;
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const std::string& f : faults)
            all += "\n  " + f;
        return all;
    }();
    // The walk reached the registry: a registration that lost its classes would pass with nothing.
    EXPECT_GT(types, 100);
    EXPECT_GT(changed, fields / 2) << "most fields take a value unlike their default";
}

} // namespace
} // namespace wb::test
