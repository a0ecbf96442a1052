/*
 * Tests WordListBuilder in two layers. The static plural and inflection checks are tried on a
 * hand-made word set, then the fixture builds the acceptance and playable lists from small
 * sources. The playable test also checks the drop counts, so a word removed for the wrong reason
 * fails even when the final list is right.
 */
#include "words/WordListBuilder.h"
#include "tools/words/WordsTestSupport.h"
#include "words/Blocklist.h"
#include "words/WordFilter.h"

#include <gtest/gtest.h>

namespace wb::wordtools {
namespace {

TEST(WordListBuilderTest, RecognisesPluralsAndInflections) {
    // A form counts only if its stem is in this set. "news" is therefore a plural, because "new"
    // is here, while "bus", "bed" and "sing" are left alone. "cates" fails although "cat" is here,
    // as "es" does not fit that stem.
    const std::unordered_set<std::string> words = {"cat",  "box",   "baby",   "glass", "walk", "bake",
                                                   "stop", "happy", "gentle", "big",   "new",  "dish"};
    const struct {
        const char* word;
        bool plural;
        bool inflection;
    } cases[] = {
        {"cats", true, false},     {"boxes", true, false},   {"babies", true, false},
        {"glasses", true, false},  {"dishes", true, false},  {"news", true, false},
        {"glass", false, false},   {"bus", false, false},    {"cates", false, false},
        {"walked", false, true},   {"walking", false, true}, {"walker", false, false},
        {"baked", false, true},    {"baking", false, true},  {"stopped", false, true},
        {"bigger", false, false},  {"biggest", false, true}, {"happily", false, true},
        {"happiest", false, true}, {"gently", false, true},  {"newly", false, true},
        {"walk", false, false},    {"bed", false, false},    {"sing", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordListBuilder::IsPluralOfAnother(c.word, words), c.plural) << c.word;
        EXPECT_EQ(WordListBuilder::IsInflectionOfAnother(c.word, words), c.inflection) << c.word;
    }
}

class WordListBuilderListsTest : public ::testing::Test {
protected:
    // Members are initialised in the order declared, and each later one is built from those above
    // it, so this order must stay.
    Blocklist blocklist = SampleBlocklist();
    WordFilter filter{blocklist, 3, 8};
    WordListBuilder builder{filter, blocklist};
};

TEST_F(WordListBuilderListsTest, AcceptanceIsTheFilteredBaseSortedOnce) {
    const std::vector<std::string> base = {"zoo", "Apple", "apple", "kill",      "dog's", "ox",
                                           "zoo", "cat",   "kills", "aardvarks", "butter"};
    // "ox" is too short, "aardvarks" has nine letters, "kill" and "kills" are blocked, and "Apple"
    // and "dog's" fail the filter. The second "zoo" is merged with the first.
    EXPECT_EQ(builder.BuildAcceptance(base), (std::vector<std::string>{"apple", "butter", "cat", "zoo"}));
}

TEST_F(WordListBuilderListsTest, PlayableKeepsCommonWordsThatCount) {
    PlayableSources sources;
    sources.common = {"cat", "cats", "walk", "walked", "Paris", "zzz",
                      "odd", "odds", "kill", "stop",   "spot",  "hits"};
    sources.more = {"dog", "dogs", "talk", "talked", "walking", "glee", "this", "pears", "spear"};
    sources.base = {"rapes", "shit"};
    sources.excluded.Add("odd", false);
    // "kill" is listed here on purpose of the count below: it must be dropped by the filter, not
    // for being absent.
    const std::vector<std::string> acceptance = {
        "cat",   "cats", "dog",  "dogs", "glee",   "hits", "kill", "odd",    "odds",   "pears",
        "spear", "spot", "stop", "talk", "talked", "this", "walk", "walked", "walking"};
    PlayableDrops drops;
    const std::vector<std::string> playable = builder.BuildPlayable(sources, acceptance, &drops);

    // "zzz" is no word, "odd" is excluded and "odds" with it, "cats" and "dogs" are plurals, "talked" and
    // "walking" are second-tier forms of playable words while "walked" is first tier; "this" and "hits" could
    // show a blocked word on the tiles, and so could "pears" and "spear" through the base list's "rapes".
    EXPECT_EQ(playable,
              (std::vector<std::string>{"CAT", "DOG", "GLEE", "SPOT", "STOP", "TALK", "WALK", "WALKED"}));
    // A word is counted once, under the first rule that drops it. "Paris" is also missing from the
    // acceptance list but counts as filtered, and "odds" counts as excluded, not as a plural. The
    // 21 source words split into 8 kept and 13 dropped.
    EXPECT_EQ(drops.filtered, 2u); // "Paris", "kill"
    EXPECT_EQ(drops.notAcceptable, 1u);
    EXPECT_EQ(drops.excluded, 2u);
    EXPECT_EQ(drops.plurals, 2u);
    EXPECT_EQ(drops.inflections, 2u);
    EXPECT_EQ(drops.sharesLettersWithBlocked, (std::vector<std::string>{"hits", "pears", "spear", "this"}));
}

} // namespace
} // namespace wb::wordtools
