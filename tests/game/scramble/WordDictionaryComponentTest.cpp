/*
 * Checks how a word list becomes an anagram dictionary, how components share it within a run, and
 * how a round behaves when there is none. The component tests write a list, create a component
 * that names it and call Initialize, which either provides a dictionary or logs an error and
 * leaves it null. The last test goes through the whole controller instead.
 */
#include "game/scramble/ArcadeFixture.h"

namespace wb::test {
namespace {

class WordDictionaryComponentTest : public ArcadeTest {
protected:
    // Sets only the name of the list and loads nothing, so a test can look at the component before
    // Initialize. Each call creates a separate object, which lets two components exist side by
    // side.
    WordDictionaryComponent* Make(const std::string& resource) {
        auto* component = GameObject::Create("Dictionary")->AddComponent<WordDictionaryComponent>();
        component->wordListResource = resource;
        return component;
    }
};

TEST_F(WordDictionaryComponentTest, BuildsItsTreeFromItsOwnListAndAnswersInLowerCase) {
    WriteList("MyWords", "Listen\nsilent\nenlist\ncat\n");
    WordDictionaryComponent* component = Make("MyWords");
    EXPECT_EQ(component->dictionary(), nullptr);
    EXPECT_TRUE(component->Anagrams("TINSEL").empty()) << "nothing before it is built";
    component->Initialize();
    ASSERT_NE(component->dictionary(), nullptr);
    EXPECT_TRUE(component->isInitialized);
    EXPECT_EQ(component->wordCount, 4);
    // "TINSEL" is not in the list itself; the lookup matches on its letters, whatever their case.
    // The three answers must come in list order, with "Listen" lowered.
    EXPECT_EQ(component->Anagrams("TINSEL"), (std::vector<std::string>{"listen", "silent", "enlist"}));
    EXPECT_TRUE(component->dictionary()->Contains("CAT"));
    EXPECT_TRUE(Debug::Contains("WordDictionaryComponent::Initialize MyWords words=4"));
}

TEST_F(WordDictionaryComponentTest, TheTreeIsBuiltOncePerRun) {
    WriteList("MyWords", "cat\nact\n");
    WordDictionaryComponent* first = Make("MyWords");
    first->Initialize();
    WriteList("MyWords", "dog\n"); // a later scene's copy uses the tree already built
    WordDictionaryComponent* second = Make("MyWords");
    second->Initialize();
    EXPECT_EQ(first->dictionary(), second->dictionary());
    // "tac" matches both "cat" and "act" from the first list. Had the second component read the
    // rewritten list, which has only "dog", this would be empty.
    EXPECT_EQ(second->Anagrams("tac").size(), 2u);

    FreshRun();
    WriteList("MyWords", "dog\n");
    WordDictionaryComponent* next = Make("MyWords");
    next->Initialize();
    // The list now has one word, while a tree kept from the earlier run would still count two.
    EXPECT_EQ(next->wordCount, 1) << "a new run builds afresh";
}

TEST_F(WordDictionaryComponentTest, AMissingOrWordlessListLeavesNoDictionary) {
    ExpectError("holds no word");
    ExpectError("word list \"NoSuchWords\" not found");
    WriteList("Blank", "\n\n");
    const struct {
        const char* resource;
        const char* error;
    } cases[] = {{"NoSuchWords", "\"NoSuchWords\" not found"}, {"Blank", "\"Blank\" holds no word"}};
    // Both cases share one run, so a failed load must leave nothing behind for the next component
    // to pick up.
    for (const auto& c : cases) {
        WordDictionaryComponent* component = Make(c.resource);
        component->Initialize();
        EXPECT_EQ(component->dictionary(), nullptr) << c.resource;
        EXPECT_FALSE(component->isInitialized) << c.resource;
        EXPECT_TRUE(component->Anagrams("cat").empty()) << c.resource;
        EXPECT_TRUE(Debug::Contains(c.error)) << c.resource;
    }
}

// The round still plays without a dictionary: the dealt word is the only arrangement that counts.
TEST_F(WordDictionaryComponentTest, ARoundWithoutADictionaryAcceptsOnlyTheDealtWord) {
    ExpectError("word list \"NoSuchWords\" not found");
    WritePlayable(DistinctWords(3, 12));
    Build(3);
    controller->wordDictionary = nullptr;
    dictionary->wordListResource = "NoSuchWords";
    StartGame(3);
    ASSERT_TRUE(controller->timeRunning);
    // With no anagrams listed, the dealt word has to be accepted by comparison with the word
    // itself.
    EXPECT_TRUE(controller->anagrams.empty());
    EXPECT_TRUE(controller->IsInDictionary(controller->currentWord));
    // The tiles as they lie must be refused, which also requires that the deal did not leave them
    // spelling the word.
    EXPECT_FALSE(controller->IsInDictionary(board->ReadLetters(true)));
}

} // namespace
} // namespace wb::test
