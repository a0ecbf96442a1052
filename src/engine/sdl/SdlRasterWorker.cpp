/*
 * Rasterises SVG pictures on one background thread. Request queues a job, Run turns it into a
 * surface, and TakeFinished hands the results over; mutex_ guards the queues and flags they share.
 * A key stays in inHand_ from Request until its result is taken, so repeated requests in between
 * are dropped.
 */
#include "engine/sdl/SdlRasterWorker.h"

#include "engine/SystemMemory.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace wb {

SdlRasterWorker::SdlRasterWorker()
    : thread_([this] { Run(); }) {}

SdlRasterWorker::~SdlRasterWorker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // Drops jobs not yet started; join still waits for the one being drawn.
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
    for (Finished& f : finished_) {
        if (f.surface)
            SDL_FreeSurface(f.surface);
    }
}

void SdlRasterWorker::Request(const std::string& key, std::shared_ptr<const std::vector<char>> svg, int width,
                              int height) {
    {
        std::lock_guard lock(mutex_);
        if (std::find(inHand_.begin(), inHand_.end(), key) != inHand_.end())
            return;
        inHand_.push_back(key);
        jobs_.push_back(Job{key, std::move(svg), width, height});
    }
    wake_.notify_one();
}

std::vector<SdlRasterWorker::Finished> SdlRasterWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<Finished> out;
    // The surfaces now belong to the caller; the destructor frees only those never taken.
    out.swap(finished_);
    for (const Finished& f : out)
        inHand_.erase(std::find(inHand_.begin(), inHand_.end(), f.key));
    return out;
}

bool SdlRasterWorker::busy() const {
    std::lock_guard lock(mutex_);
    return !inHand_.empty();
}

bool SdlRasterWorker::InHand(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return std::find(inHand_.begin(), inHand_.end(), key) != inHand_.end();
}

void SdlRasterWorker::Wait() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since Run removes a job before drawing it. Results are still
    // untaken afterwards, so busy can stay true.
    idle_.wait(lock, [this] { return jobs_.empty() && !working_; });
}

void SdlRasterWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
        // Drawing runs unlocked so that callers are not held up meanwhile.
        lock.unlock();
        // SDL_image parses and rasterises from its own copy of the bytes into a new surface: nothing
        // here is shared with the render thread.
        SDL_Surface* surface = nullptr;
        if (SDL_RWops* rw = SDL_RWFromConstMem(job.svg->data(), static_cast<int>(job.svg->size()))) {
            surface = IMG_LoadSizedSVG_RW(rw, job.width, job.height);
            SDL_RWclose(rw);
        }
        lock.lock();
        // A failed picture is reported too, with a null surface; otherwise its key would stay in
        // hand and block new requests.
        finished_.push_back(Finished{job.key, surface});
        working_ = false;
        if (jobs_.empty()) {
            // The burst is over: parsing the pictures left its scratch in this thread's own heap.
            lock.unlock();
            ReleaseFreeMemory();
            lock.lock();
            idle_.notify_all();
        }
    }
}

} // namespace wb
