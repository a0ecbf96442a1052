#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wb::synth {

struct RenderResult {
    enum class Status { Rendered, UpToDate, Failed };

    std::filesystem::path recipe;
    std::filesystem::path wav;
    Status status = Status::Failed;
    std::string error; // one line, "file:line: what" for a bad recipe
    double seconds = 0.0;
};

// Renders recipes (*.synth) into <out>/<name>.wav. A bad recipe fails alone; the others still render.
class RenderBatch {
public:
    // input is one recipe or a folder of them. Unless forced, a wav newer than its recipe is kept.
    static std::vector<RenderResult> run(const std::filesystem::path& input,
                                         const std::filesystem::path& outDir, bool force);

    static constexpr const char* RECIPE_EXTENSION = ".synth";
};

} // namespace wb::synth
