// wb_synth_render: renders the game's sound recipes to WAV. The build runs it once per recipe.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "synth/RenderBatch.h"

namespace {

// Exit code 2 marks a bad command line; failures after that return 1.
int usage() {
    std::cerr << "usage: wb_synth_render [--force] <recipe.synth | recipes-folder> <out-folder>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool force = false;
    // The flag counts only in first place. Anywhere else it is an ordinary argument, so two paths
    // followed by --force make three and bring up the usage text.
    if (!args.empty() && args.front() == "--force") {
        force = true;
        args.erase(args.begin());
    }
    if (args.size() != 2) {
        return usage();
    }

    std::vector<wb::synth::RenderResult> results;
    try {
        // An exception here ends the run with no results to report, while a recipe that fails on
        // its own arrives as a Failed result.
        results = wb::synth::RenderBatch::run(args[0], args[1], force);
    } catch (const std::exception& error) {
        std::cerr << "wb_synth_render: error: " << error.what() << "\n";
        return 1;
    }
    int rendered = 0;
    int kept = 0;
    int failed = 0;
    for (const auto& result : results) {
        switch (result.status) {
        case wb::synth::RenderResult::Status::Rendered:
            ++rendered;
            break;
        case wb::synth::RenderResult::Status::UpToDate:
            ++kept;
            break;
        case wb::synth::RenderResult::Status::Failed:
            ++failed;
            std::cerr << "wb_synth_render: error: " << result.error << "\n";
            break;
        }
    }
    // An empty list is an error, so a folder without recipes fails the build step.
    if (results.empty()) {
        std::cerr << "wb_synth_render: error: no " << wb::synth::RenderBatch::RECIPE_EXTENSION
                  << " recipes in " << args[0] << "\n";
        return 1;
    }
    // Tested after the loop, so each failed recipe has been printed by now.
    if (failed > 0) {
        return 1;
    }
    if (results.size() > 1) {
        std::cout << "wb_synth_render: " << rendered << " rendered, " << kept << " up to date\n";
    }
    return 0;
}
