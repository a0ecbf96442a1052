/*
 * Runs RenderBatch over real files in a temporary folder and checks the result list together with
 * what lands on disk. Every test writes its recipes under root / "recipes" and lets the batch put
 * sounds in root / "out". Whether a sound is rendered again depends on file times, so the order of
 * runs and the dates set by the tests matter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "synth/RenderBatch.h"
#include "synth/WavFile.h"

namespace wb::synth {
namespace {

namespace fs = std::filesystem;

// Process id and test name make the folder unique, so tests can run side by side in separate
// processes.
class RenderBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("wb_synth_batch_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left. The output folder
        // is not made here, so the batch has to create it.
        fs::remove_all(root);
        fs::create_directories(root / "recipes");
    }
    void TearDown() override { fs::remove_all(root); }

    // Recipes are dated in the past so a sound rendered now is clearly newer, whatever the
    // file system's timestamp resolution.
    void write(const std::string& name, const std::string& text) {
        const fs::path path = root / "recipes" / name;
        // The temporary stream closes at the end of this statement; the date must be set after
        // that, or the late flush would renew it.
        std::ofstream(path) << text;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    }

    // Looks results up by file stem, so tests need not rely on their order. The pointer is valid
    // as long as the vector is, and null means no such recipe.
    static const RenderResult* find(const std::vector<RenderResult>& results, const std::string& stem) {
        for (const auto& r : results) {
            if (r.recipe.stem() == stem) {
                return &r;
            }
        }
        return nullptr;
    }

    fs::path root;
};

constexpr const char* GOOD = "instrument m marimba\nend\nnote m C5 at 0 len 0.1\n";

TEST_F(RenderBatchTest, RendersEveryRecipeAndReportsTheBadOneAlone) {
    write("good.synth", GOOD);
    write("bad.synth", "instrument m marimba\nend\nnote m H2 at 0\n");
    write("notes.txt", "not a recipe");
    const auto results = RenderBatch::run(root / "recipes", root / "out", false);
    // Two results from three files: the .txt is skipped without a result, and the bad recipe does
    // not stop the good one.
    ASSERT_EQ(results.size(), 2u);

    const RenderResult* good = find(results, "good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->status, RenderResult::Status::Rendered);
    EXPECT_EQ(WavFile::read(root / "out" / "good.wav").channels(), 1);

    const RenderResult* bad = find(results, "bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->status, RenderResult::Status::Failed);
    EXPECT_NE(bad->error.find("bad.synth:3: bad note name 'H2'"), std::string::npos) << bad->error;
    // A failed recipe must leave neither a finished sound nor a partial file behind.
    EXPECT_FALSE(fs::exists(root / "out" / "bad.wav"));
    EXPECT_FALSE(fs::exists(root / "out" / "bad.wav.part"));
}

TEST_F(RenderBatchTest, LeavesUpToDateSoundsAloneUnlessForced) {
    write("good.synth", GOOD);
    // at(0) throws on an empty list, which fails the test cleanly.
    ASSERT_EQ(RenderBatch::run(root / "recipes", root / "out", false).at(0).status,
              RenderResult::Status::Rendered);
    EXPECT_EQ(RenderBatch::run(root / "recipes", root / "out", false).at(0).status,
              RenderResult::Status::UpToDate);
    EXPECT_EQ(RenderBatch::run(root / "recipes", root / "out", true).at(0).status,
              RenderResult::Status::Rendered);

    // An edited recipe is newer than its sound again.
    fs::last_write_time(root / "recipes" / "good.synth",
                        fs::file_time_type::clock::now() + std::chrono::seconds(5));
    // Dated five seconds ahead, the recipe is newer than the sound that the forced run has just
    // written.
    EXPECT_EQ(RenderBatch::run(root / "recipes", root / "out", false).at(0).status,
              RenderResult::Status::Rendered);
}

TEST_F(RenderBatchTest, RendersASingleRecipeFile) {
    write("one.synth", GOOD);
    write("two.synth", GOOD);
    // The second recipe lies in the same folder to show that naming one file does not pull in its
    // neighbours.
    const auto results = RenderBatch::run(root / "recipes" / "one.synth", root / "out", false);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, RenderResult::Status::Rendered);
    EXPECT_TRUE(fs::exists(root / "out" / "one.wav"));
    EXPECT_FALSE(fs::exists(root / "out" / "two.wav"));
}

TEST_F(RenderBatchTest, AMissingInputIsAFailureNotACrash) {
    const auto results = RenderBatch::run(root / "nowhere", root / "out", false);
    // The missing path comes back as one failed result, neither an exception nor an empty list.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, RenderResult::Status::Failed);
    EXPECT_NE(results[0].error.find("no such recipe"), std::string::npos);
}

} // namespace
} // namespace wb::synth
