/*
 * Thin wrappers over two SDL calls that log SDL's error text and report failure through the return
 * value.
 */
#include "engine/sdl/SdlServices.h"

#include "engine/Log.h"

#include <SDL.h>

namespace wb {

bool SdlOpenUrl(const std::string& url) {
    if (url.empty()) {
        Debug::LogError("SdlOpenUrl: no link to open");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogError("SdlOpenUrl: could not open ", url, ": ", SDL_GetError());
        return false;
    }
    return true;
}

std::filesystem::path SdlPrefPath() {
    char* path = SDL_GetPrefPath("", "WordBurrow");
    if (!path) {
        Debug::LogError("SdlPrefPath: no folder for saved data: ", SDL_GetError());
        return {};
    }
    // SDL allocated the string, so it is copied into the path before SDL_free releases it.
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

} // namespace wb
