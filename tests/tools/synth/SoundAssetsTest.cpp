// Checks the game's own sound recipes: that they all render, and that what they render is fit to
// ship (levels, lengths, no clicks, seamless music).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SoundMeasure.h"
#include "synth/RecipeParser.h"
#include "synth/Renderer.h"

namespace wb::synth {
namespace {

namespace fs = std::filesystem;

// The three sets decide which limits a sound must meet: effects stay under 0.6 seconds, fanfares
// under 4, both in mono, and music loops last at least 30 in stereo. Together they must equal the
// recipes on disk, so a new recipe has to be entered in one of them.
const std::set<std::string> EFFECTS = {
    "button_click", "tile_select", "tile_swap",   "tile_release", "word_correct", "tile_disappear",
    "time_up",      "new_word",    "hint",        "clock_tick_1", "clock_tick_2", "star",
    "ding",         "count_tick",  "popup_open",  "menu_slide",   "navigate",     "word_wrong",
    "word_found",   "dead_end",    "demo_prompt", "star_2",       "star_3"};
const std::set<std::string> FANFARES = {"level_up",    "game_over",       "victory",    "new_high_score",
                                        "achievement", "board_completed", "celebration"};
const std::set<std::string> MUSIC = {"music_meadow", "music_burrow", "music_title"};

// One recipe's outcome: an empty error means that the buffer is valid, otherwise the buffer is
// still the default one.
struct Rendered {
    Recipe recipe;
    AudioBuffer buffer;
    std::string error; // why it did not render, if it did not
};

// CTest runs every case in its own process, so each renders only the sounds it looks at, once.
class SoundAssets : public ::testing::Test {
protected:
    static fs::path recipePath(const std::string& name) {
        return fs::path(WB_ASSET_DIR) / "sounds" / (name + ".synth");
    }

    // Takes the names from the folder itself, so tests built on it pick up new recipes by
    // themselves. Files with other extensions are ignored.
    static std::set<std::string> recipeNames() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(WB_ASSET_DIR) / "sounds")) {
            if (entry.path().extension() == ".synth") {
                names.insert(entry.path().stem().string());
            }
        }
        return names;
    }

    // Renders on first request and then answers from the cache. A failure is kept too, as its
    // message, so a broken recipe is not tried again. The returned reference stays valid while
    // more sounds are added, because a std::map does not move its elements.
    static const Rendered& sound(const std::string& name) {
        static std::map<std::string, Rendered> cache;
        const auto found = cache.find(name);
        if (found != cache.end()) {
            return found->second;
        }
        Rendered rendered;
        try {
            rendered.recipe = RecipeParser::parseFile(recipePath(name));
            rendered.buffer = Renderer::render(rendered.recipe);
        } catch (const std::exception& error) {
            rendered.error = error.what();
        }
        return cache.emplace(name, std::move(rendered)).first->second;
    }

    // Every sound that rendered; the ones that did not are EveryRecipeRenders' business.
    static std::vector<std::pair<std::string, const Rendered*>> all(const std::set<std::string>& names) {
        // The pointers lead into sound()'s cache, which lives until the process ends, so nothing
        // here is copied or owned.
        std::vector<std::pair<std::string, const Rendered*>> out;
        for (const auto& name : names) {
            const Rendered& rendered = sound(name);
            if (rendered.error.empty()) {
                out.emplace_back(name, &rendered);
            }
        }
        return out;
    }
};

TEST_F(SoundAssets, EveryRecipeRenders) {
    const auto names = recipeNames();
    // An empty folder would otherwise pass, as the loop would have nothing to check.
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        EXPECT_EQ(sound(name).error, "") << name;
    }
}

TEST_F(SoundAssets, EveryClipTheGameUsesIsThereAndNothingElse) {
    std::set<std::string> expected = EFFECTS;
    expected.insert(FANFARES.begin(), FANFARES.end());
    expected.insert(MUSIC.begin(), MUSIC.end());
    // Comparing whole sets catches both a clip without a recipe and a recipe that no set lists.
    EXPECT_EQ(recipeNames(), expected);
}

TEST_F(SoundAssets, PeaksSitNearMinusThreeDecibelsAndNeverClip) {
    for (const auto& [name, sound] : all(recipeNames())) {
        float highest = 0.0f;
        for (float s : sound->buffer.samples()) {
            // Checked before the maximum, because std::max(highest, NaN) returns highest and would
            // hide the bad sample.
            ASSERT_TRUE(std::isfinite(s)) << name;
            highest = std::max(highest, std::fabs(s));
        }
        EXPECT_LE(highest, 1.0f) << name;
        // Half a decibel either way allows peaks from about 0.67 to 0.75. A silent sound gives
        // minus infinity and fails.
        EXPECT_NEAR(20.0 * std::log10(highest), -3.0, 0.5) << name;
        EXPECT_EQ(sound->buffer.sampleRate(), 44100) << name;
    }
}

TEST_F(SoundAssets, CarryNoDcOffset) {
    for (const auto& [name, sound] : all(recipeNames())) {
        for (int c = 0; c < sound->buffer.channels(); ++c) {
            // Each channel is averaged by itself, since opposite offsets in a stereo pair would
            // cancel out in a common mean.
            EXPECT_LT(std::fabs(measure::mean(measure::channel(sound->buffer, c))), 0.005)
                << name << " channel " << c;
        }
    }
}

TEST_F(SoundAssets, EffectsAreShortMonoAndClickFree) {
    std::set<std::string> shortSounds = EFFECTS;
    shortSounds.insert(FANFARES.begin(), FANFARES.end());
    for (const auto& [name, sound] : all(shortSounds)) {
        const double seconds = sound->buffer.seconds();
        if (FANFARES.count(name) != 0) {
            EXPECT_LT(seconds, 4.0) << name;
        } else {
            EXPECT_LT(seconds, 0.6) << name;
        }
        // The lower bound catches sounds that were trimmed to almost nothing.
        EXPECT_GT(seconds, 0.03) << name;
        EXPECT_EQ(sound->buffer.channels(), 1) << name;
        const auto s = measure::channel(sound->buffer, 0);
        EXPECT_LT(std::fabs(s.front()), 0.01f) << name << " starts with a jump";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << name << " ends with a jump";
    }
}

TEST_F(SoundAssets, MusicLoopsAreLongStereoAndSeamless) {
    for (const auto& name : MUSIC) {
        // Asks sound() directly and not all(), so a loop that did not render fails here and is not
        // skipped.
        const Rendered& music = sound(name);
        ASSERT_EQ(music.error, "") << name;
        EXPECT_TRUE(music.recipe.loop) << name;
        EXPECT_GE(music.buffer.seconds(), 30.0) << name;
        EXPECT_EQ(music.buffer.channels(), 2) << name;
        for (int c = 0; c < 2; ++c) {
            const auto s = measure::channel(music.buffer, c);
            const std::size_t n = s.size();
            // Across the seam the signal must move like it does everywhere else: no bigger a step and
            // no sudden change of slope.
            const double step = measure::meanAbsStep(s);
            // The last sample is followed by the first when the loop repeats, so this is the step
            // heard at the seam.
            const double seamStep = std::fabs(s[0] - s[n - 1]);
            EXPECT_LT(seamStep, 3.0 * step) << name << " channel " << c;
            // Takes the step over the seam minus the step before it. Samples ending 0.10, 0.12 and
            // going on with 0.14 bend by 0; going back to 0.10 they bend by 0.04, although both
            // steps are equally large.
            const double bend = std::fabs((s[0] - s[n - 1]) - (s[n - 1] - s[n - 2]));
            EXPECT_LT(bend, 4.0 * measure::meanAbsSecondDifference(s)) << name << " channel " << c;
            // And neither side of the seam falls silent, as it would if the tails did not wrap.
            const std::size_t window = 4410;
            // The level of the whole channel is the yardstick, so quiet and loud pieces are judged
            // alike; each window is a tenth of a second at 44100 frames per second.
            const double overall = measure::rms(s, 0, n);
            EXPECT_GT(measure::rms(s, 0, window), 0.2 * overall) << name << " channel " << c;
            EXPECT_GT(measure::rms(s, n - window, n), 0.2 * overall) << name << " channel " << c;
        }
    }
}

TEST_F(SoundAssets, TheTwoClockTicksAreClearlyDifferent) {
    const Rendered& tick = sound("clock_tick_1");
    const Rendered& tock = sound("clock_tick_2");
    ASSERT_EQ(tick.error, "");
    ASSERT_EQ(tock.error, "");
    const auto a = measure::channel(tick.buffer, 0);
    const auto b = measure::channel(tock.buffer, 0);
    // The first 30 milliseconds, 1323 frames; both ticks belong to EFFECTS, whose test demands
    // that they last longer than that.
    const std::size_t span = 44100 * 3 / 100;
    const double pitchA = measure::frequency(a, 0, span, 44100);
    const double pitchB = measure::frequency(b, 0, span, 44100);
    // At least a minor third apart.
    EXPECT_GT(std::fabs(12.0 * std::log2(pitchA / pitchB)), 3.0) << pitchA << " Hz vs " << pitchB << " Hz";
}

} // namespace
} // namespace wb::synth
