/*
 * Times three engine costs with Google Benchmark: a frame over many updating objects, loading a
 * scene from JSON, and unloading a scene. Each benchmark constructs its own Engine first, because
 * GameObject::Create takes no engine argument. The two scene benchmarks write their files under a
 * temporary folder, hand that folder to the engine as its asset root and delete it when done.
 */
#include "engine/Core.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace wb;

namespace {

class Spinner : public Component {
    WB_COMPONENT(Spinner, Component)
public:
    // The key must stay the same as the "speed" written into the generated scene file below.
    static void Describe(ClassInfo<Spinner>& c) { c.Field("speed", &Spinner::speed); }
    float speed = 1;
    void Update() override {
        Vec3 e = transform().localEulerAngles();
        e.z += speed * Time::deltaTime();
        transform().SetLocalEulerAngles(e);
    }
};

// One frame of a scene of 5,000 objects, each with one updating component.
void BM_FrameOf5000UpdatingObjects(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine(EngineOptions{.seed = 1});
    for (int i = 0; i < 5000; ++i)
        GameObject::Create("O" + std::to_string(i))->AddComponent<Spinner>();
    // One untimed frame first, so work done only on the objects' first frame stays out of the
    // result.
    engine.Frame(1.0 / 30);
    for (auto _ : state)
        engine.Frame(1.0 / 30);
}
BENCHMARK(BM_FrameOf5000UpdatingObjects)->Unit(benchmark::kMicrosecond);

// Parsing and building a scene file of 1,000 objects (with components and fields).
void BM_ParseAndBuild1000ObjectScene(benchmark::State& state) {
    Debug::SetEcho(false);
    // The scene file names this type as text, so it is registered before the load;
    // AddComponent<Spinner>() above names the class directly.
    TypeRegistry::Global().Register<Spinner>();
    const auto dir = std::filesystem::temp_directory_path() / "wb-bench-scene";
    std::filesystem::create_directories(dir / "scenes");
    {
        // The enclosing block destroys the stream, which flushes and closes the file before the
        // engine reads it.
        std::ofstream out(dir / "scenes" / "Big.json");
        out << "{ \"objects\": [";
        for (int i = 0; i < 1000; ++i) {
            // A comma precedes every object but the first. Positions fill rows of 40: object 85
            // lands at x 5, y 2.
            out << (i ? "," : "") << "{ \"name\": \"O" << i << "\", \"position\": [" << i % 40 << ", "
                << i / 40
                << ", 0], \"scale\": 0.5, \"components\": [ { \"type\": \"Spinner\", \"speed\": " << i
                << " } ] }";
        }
        out << "] }";
    }
    Engine engine(EngineOptions{.assetRoots = {dir}, .seed = 1});
    for (auto _ : state) {
        // From the second pass on, the load also replaces the 1,000 objects of the pass before, so
        // that cost is included.
        if (!engine.scenes().LoadNow("Big"))
            state.SkipWithError("scene did not load");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParseAndBuild1000ObjectScene)->Unit(benchmark::kMillisecond);

// Unloading a scene of many root objects (by loading an empty one): should grow in step with the count.
void BM_UnloadSceneOfManyRoots(benchmark::State& state) {
    Debug::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "wb-bench-unload";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Empty.json") << R"({ "objects": [] })";
    Engine engine(EngineOptions{.assetRoots = {dir}, .seed = 1});
    for (auto _ : state) {
        // Each load empties the scene, so it is refilled every pass with the clock stopped.
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i)
            GameObject::Create("R");
        state.ResumeTiming();
        if (!engine.scenes().LoadNow("Empty"))
            state.SkipWithError("scene did not load");
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(dir);
}
// Runs 4096, 16384, 65536 and 262144 roots; Complexity() fits a growth curve to those counts,
// which SetComplexityN supplies.
BENCHMARK(BM_UnloadSceneOfManyRoots)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
