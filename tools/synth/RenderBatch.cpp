/*
 * Turns one recipe, or the recipes directly inside a folder, into wav files and returns a result
 * for each. Paths are gathered and sorted, the output folder is made, then each recipe is checked
 * for freshness and, if stale or forced, parsed, rendered and written. An exception from one
 * recipe becomes the error text of its own result, so the loop carries on.
 */
#include "synth/RenderBatch.h"

#include <algorithm>
#include <stdexcept>

#include "synth/ParseError.h"
#include "synth/RecipeParser.h"
#include "synth/Renderer.h"
#include "synth/WavFile.h"

namespace wb::synth {

namespace {

namespace fs = std::filesystem;

// A missing wav sets error and counts as stale, and so do equal times. Only the two file times are
// compared, so a change in the synth code itself needs force.
bool upToDate(const fs::path& recipe, const fs::path& wav) {
    std::error_code error;
    const auto wavTime = fs::last_write_time(wav, error);
    if (error) {
        return false;
    }
    const auto recipeTime = fs::last_write_time(recipe, error);
    return !error && wavTime > recipeTime;
}

RenderResult renderOne(const fs::path& recipePath, const fs::path& outDir, bool force) {
    RenderResult result;
    result.recipe = recipePath;
    // The suffix is appended rather than swapped in, so hit.v2.synth becomes hit.v2.wav and keeps
    // its inner dot.
    result.wav = outDir / recipePath.stem();
    result.wav += ".wav";
    if (!force && upToDate(recipePath, result.wav)) {
        result.status = RenderResult::Status::UpToDate;
        return result;
    }
    try {
        const Recipe recipe = RecipeParser::parseFile(recipePath);
        const AudioBuffer buffer = Renderer::render(recipe);
        WavFile::write(result.wav, buffer);
        result.status = RenderResult::Status::Rendered;
        result.seconds = buffer.seconds();
    } catch (const ParseError& error) {
        // The parser's text already carries file and line, so no path is added here; status stays
        // at its default, Failed.
        result.error = error.what();
    } catch (const std::exception& error) {
        result.error = recipePath.string() + ": " + error.what();
    }
    return result;
}

} // namespace

std::vector<RenderResult> RenderBatch::run(const fs::path& input, const fs::path& outDir, bool force) {
    std::vector<fs::path> recipes;
    std::error_code error;
    if (fs::is_directory(input, error)) {
        for (const auto& entry : fs::directory_iterator(input, error)) {
            if (entry.is_regular_file() && entry.path().extension() == RECIPE_EXTENSION) {
                recipes.push_back(entry.path());
            }
        }
        // Directory iteration order is unspecified; sorting keeps results in the same order from
        // run to run.
        std::sort(recipes.begin(), recipes.end());
    } else if (fs::is_regular_file(input, error)) {
        recipes.push_back(input);
    } else {
        RenderResult missing;
        missing.recipe = input;
        missing.error = input.string() + ": no such recipe or folder";
        return {missing};
    }

    fs::create_directories(outDir, error);
    if (error) {
        RenderResult failed;
        failed.recipe = input;
        failed.error = outDir.string() + ": cannot create the output folder (" + error.message() + ")";
        return {failed};
    }

    std::vector<RenderResult> results;
    for (const auto& recipe : recipes) {
        results.push_back(renderOne(recipe, outDir, force));
    }
    return results;
}

} // namespace wb::synth
