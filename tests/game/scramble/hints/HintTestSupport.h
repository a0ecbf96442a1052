#pragma once

#include "game/scramble/ArcadeFixture.h"
#include "scramble/ScrambleRegistry.h"
#include "scramble/TRVHintController.h"

#include <string>

namespace wb::test {

// An arcade round with a hint row of eight world-text slots and a hint sound.
class HintRoundTest : public ArcadeTest {
protected:
    static constexpr int SLOTS = 8;

    void SetUp() override {
        ArcadeTest::SetUp();
        RegisterScrambleComponents(TypeRegistry::Global());
    }

    // The playable list: the given words first, then twelve more of each length up to `longest`.
    void BuildRound(const std::string& firstWords, const std::string& extraAcceptance, int longest = 4) {
        std::string playable = firstWords, acceptance = extraAcceptance;
        for (int length = 3; length <= longest; ++length) {
            const std::string list = DistinctWords(length, 12);
            playable += list;
            for (char c : list)
                acceptance += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        WritePlayable(playable);
        WriteAcceptance(acceptance);
        Build(longest);
        BuildHud();
        controller->hintSound = Clip("hint");
        hints = HintRow(*controller);
    }

    static TRVHintController* HintRow(TRVGameController& round) {
        GameObject* row = GameObject::Create("HintRow");
        auto* hintRow = row->AddComponent<TRVHintController>();
        for (int i = 0; i < SLOTS; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i), row);
            Label("Letter", slot);
            hintRow->hintTiles.emplace_back(slot);
        }
        round.hintController = row;
        return hintRow;
    }

    // What the row shows, shown slots only, blank ones as '_': "C__" for one revealed letter of three.
    std::string Row() const {
        std::string shown;
        for (int i = 0; i < SLOTS; ++i) {
            if (!hints->hintTiles[static_cast<size_t>(i)]->activeSelf())
                continue;
            const std::string text = hints->SlotText(i);
            shown += text.empty() ? "_" : text;
        }
        return shown;
    }

    // The hint button, as the scene's button calls it.
    void PressHint() {
        ASSERT_TRUE(controller->CallOperation("OnHintButtonClicked"))
            << "TRVGameController has no operation OnHintButtonClicked";
    }

    int HintSounds() { return SoundsOf("hint"); }

    TRVHintController* hints = nullptr;
};

} // namespace wb::test
