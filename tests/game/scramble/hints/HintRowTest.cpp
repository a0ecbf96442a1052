/*
 * Runs the hint row controller by itself, without a round. The fixture builds a row of slots with
 * one text label each, and the tests deal a word with Initialize, then reveal it letter by letter
 * or show it whole. What the row holds is read back through SlotText. Dealing comes first in each
 * test, because the later reveals draw on the dealt word.
 */
#include "engine/ui/Text.h"
#include "game/scramble/hints/HintTestSupport.h"
#include "support/ErrorWatch.h"

namespace wb::test {
namespace {

// The row on its own: eight slots, a sign that every deal hides.
class HintRowTest : public EngineTest {
protected:
    void SetUp() override {
        GameObject* row = GameObject::Create("HintRow");
        hints = row->AddComponent<TRVHintController>();
        for (int i = 0; i < 8; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i), row);
            // The label starts as "?" so that a slot Initialize fails to reset shows up in Texts()
            // as "?" where "_" is expected.
            GameObject::Create("Letter", slot)->AddComponent<TextMesh>()->text = "?";
            hints->hintTiles.emplace_back(slot);
        }
        hints->alternateSign = GameObject::Create("Sign", row);
    }
    bool Shown(int i) const { return hints->hintTiles[static_cast<size_t>(i)]->activeSelf(); }
    // Reads hidden slots along with shown ones, so leftovers in a hidden slot are caught too;
    // visibility is checked apart, through Shown().
    std::string Texts() const {
        std::string all;
        for (int i = 0; i < 8; ++i) {
            const std::string text = hints->SlotText(i);
            all += text.empty() ? "_" : text; // a blank slot, so the row reads "CA______"
        }
        return all;
    }

    TRVHintController* hints = nullptr;
};

TEST_F(HintRowTest, ADealShowsABlankSlotPerLetterAndHidesTheRest) {
    hints->Initialize("CAT");
    EXPECT_EQ(Texts(), "________"); // hidden slots are reset too, for the next, longer word
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Shown(i), i < 3) << i;
    EXPECT_FALSE(hints->alternateSign->activeSelf());
    EXPECT_EQ(hints->hintLength, 0);

    // Slots 3 to 6 were hidden by "CAT" and have to come back on for seven letters; only slot 7
    // stays hidden.
    hints->Initialize("CARROTS");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Shown(i), i < 7) << i;
}

TEST_F(HintRowTest, EachHintRevealsTheNextLetterUntilTheWordIsOut) {
    hints->Initialize("CAT");
    const char* after[] = {"C_______", "CA______", "CAT_____"};
    for (const char* expected : after) {
        ASSERT_TRUE(hints->CanIncreaseHint());
        hints->IncreaseHintLength();
        EXPECT_EQ(Texts(), expected);
    }
    EXPECT_FALSE(hints->CanIncreaseHint());
    hints->IncreaseHintLength(); // nothing is left to read past the last letter
    EXPECT_EQ(hints->hintLength, 3);
    EXPECT_EQ(Texts(), "CAT_____");

    hints->Initialize("DOG");
    EXPECT_EQ(Texts(), "________") << "revealed letters do not carry over";
    EXPECT_TRUE(hints->CanIncreaseHint());
}

TEST_F(HintRowTest, ASolvedWordShowsInFullAndLeavesLaterSlotsAlone) {
    hints->Initialize("TEA");
    hints->IncreaseHintLength();
    // The solved word need not be the dealt one: "EAT" is an anagram of "TEA", so the T already
    // revealed in slot 0 must give way to E.
    hints->HandleWordCompleted("EAT");
    EXPECT_EQ(Texts(), "EAT_____");
    // The messages the round sends carry the word as text.
    hints->gameObject()->SendMessage("HandleWordCompleted", std::string("TE"));
    // "TE" writes slots 0 and 1 only, so the last T of "EAT" stays in slot 2 and the row reads
    // "TET".
    EXPECT_EQ(Texts(), "TET_____");
}

TEST_F(HintRowTest, AWordLongerThanTheRowFillsWhatThereIsAndSaysSo) {
    ExpectError("the row has 8 slots for \"ABCDEFGHIJ\"");
    hints->Initialize("ABCDEFGHIJ");
    EXPECT_TRUE(Debug::Contains("TRVHintController::Initialize the row has 8 slots"));
    // Ten hints for ten letters: the last two have no slot to fill, yet hintLength still reaches
    // 10 because it follows the word and not the row.
    for (int i = 0; i < 10; ++i)
        hints->IncreaseHintLength();
    hints->ShowWord("ABCDEFGHIJ");
    EXPECT_EQ(Texts(), "ABCDEFGH");
    EXPECT_EQ(hints->hintLength, 10);
}

TEST_F(HintRowTest, SlotsWithoutLabelsOrMissingSlotsAreSkipped) {
    // These become slots 8 and 9, an object without a label and a null entry, and the ten-letter
    // word reaches both.
    hints->hintTiles.emplace_back(GameObject::Create("Bare", hints->gameObject()));
    hints->hintTiles.emplace_back(nullptr);
    hints->Initialize("ABCDEFGHIJ");
    hints->ShowWord("ABCDEFGHIJ");
    EXPECT_EQ(Texts(), "ABCDEFGH");
    EXPECT_EQ(hints->SlotText(8), "");
    EXPECT_EQ(hints->SlotText(9), "");
}

TEST_F(HintRowTest, UiTextLabelsWorkLikeWorldTexts) {
    GameObject* row = GameObject::Create("UiRow");
    auto* uiHints = row->AddComponent<TRVHintController>();
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i), row);
        GameObject::Create("Letter", slot)->AddComponent<Text>();
        uiHints->hintTiles.emplace_back(slot);
    }
    uiHints->Initialize("OWL");
    uiHints->IncreaseHintLength();
    EXPECT_EQ(uiHints->SlotText(0), "O");
    EXPECT_EQ(uiHints->SlotText(1), "");
}

} // namespace
} // namespace wb::test
