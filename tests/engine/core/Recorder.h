/*
 * Gives tests a component whose hooks and operations go through Note, which appends the label, a
 * dot and the step, as in "R.Awake". The order of steps across several objects can then be
 * compared as one list of strings. Describe lists the fields and operations that can be reached by
 * name.
 */
#pragma once

#include "engine/Core.h"

#include <string>
#include <vector>

namespace wb::test {

// Writes every lifecycle step and named operation it receives into one shared journal.
class Recorder : public Component {
    WB_COMPONENT(Recorder, Component)
public:
    static std::vector<std::string>& Journal() {
        // A static inside an inline member function is one object for the whole program, so test
        // files that include this header share the journal.
        static std::vector<std::string> journal;
        return journal;
    }
    static void Describe(ClassInfo<Recorder>& c) {
        WB_FIELD(c, label);
        WB_FIELD(c, target);
        WB_FIELD(c, speed);
        WB_OPERATION(c, Ping);
        WB_OPERATION(c, Take);
        WB_OPERATION(c, Count);
    }

    std::string label = "R";
    Ref<GameObject> target;
    float speed = 1;
    int pings = 0;
    // Silences the per-frame steps only; Awake, Start, enabling, disabling and destruction are
    // still written.
    bool logUpdates = true;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates)
            Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates)
            Note("LateUpdate");
    }
    void FixedUpdate() override {
        if (logUpdates)
            Note("FixedUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() {
        ++pings;
        Note("Ping");
    }
    // The cast drops the fraction, so 2.9 is written as "Take 2".
    void Take(float value) { Note("Take " + std::to_string(static_cast<int>(value))); }
    void Count(int n) { Note("Count " + std::to_string(n)); }

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

} // namespace wb::test
