#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace wb {

// Rasterises SVG pictures on a thread of its own, so a large picture (a full-screen background, every
// sprite of a window being resized) never holds up a frame: the renderer asks for a size, draws
// something else meanwhile, and picks the finished pixels up on a later frame to make the texture (only
// the render thread may touch textures).
class SdlRasterWorker {
public:
    struct Finished {
        std::string key;
        SDL_Surface* surface = nullptr; // the caller's to free; null when the picture could not be made
    };

    SdlRasterWorker();
    ~SdlRasterWorker();
    SdlRasterWorker(const SdlRasterWorker&) = delete;
    SdlRasterWorker& operator=(const SdlRasterWorker&) = delete;

    // Queues `svg` at width x height under `key`, unless that key is queued or being made already.
    void Request(const std::string& key, std::shared_ptr<const std::vector<char>> svg, int width, int height);
    // What has finished since the last call, oldest first.
    std::vector<Finished> TakeFinished();
    // Something is queued, being made, or finished and not taken yet.
    bool busy() const;
    // The key is queued, being made, or finished and not taken yet.
    bool InHand(const std::string& key) const;
    // Waits until everything queued has finished.
    void Wait();

private:
    struct Job {
        std::string key;
        std::shared_ptr<const std::vector<char>> svg;
        int width = 0, height = 0;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<std::string> inHand_; // keys queued, being made or finished and not taken
    std::vector<Finished> finished_;
    bool working_ = false;
    bool quit_ = false;
    std::thread thread_; // last: it starts once everything above exists
};

} // namespace wb
