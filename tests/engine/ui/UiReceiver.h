#pragma once

#include "engine/Core.h"

#include <string>
#include <vector>

namespace wb::test {

// Target of UI events in the tests: each operation writes what it got to the journal.
class UiReceiver : public Component {
    WB_COMPONENT(UiReceiver, Component)
public:
    static void Describe(ClassInfo<UiReceiver>& c) {
        WB_OPERATION(c, OnPlay);
        WB_OPERATION(c, SetLevel);
        WB_OPERATION(c, OnToggle);
        WB_OPERATION(c, OnVolume);
        WB_OPERATION(c, OnName);
        WB_OPERATION(c, OnObject);
    }
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    void OnPlay() { Journal().push_back(name() + ".OnPlay"); }
    void SetLevel(int n) { Journal().push_back(name() + ".SetLevel " + std::to_string(n)); }
    void OnToggle(bool on) { Journal().push_back(name() + ".OnToggle " + (on ? "true" : "false")); }
    void OnVolume(float v) {
        Journal().push_back(name() + ".OnVolume " + std::to_string(static_cast<int>(v * 100 + 0.5f)));
    }
    void OnName(std::string s) { Journal().push_back(name() + ".OnName " + s); }
    void OnObject(GameObject* o) { Journal().push_back(name() + ".OnObject " + (o ? o->name() : "null")); }
};

// Counts the presses that reach the object it sits on.
struct PressProbe : public Component {
    WB_COMPONENT(PressProbe, Component)
    int downs = 0;
    void OnMouseDown() override { ++downs; }
};

} // namespace wb::test
