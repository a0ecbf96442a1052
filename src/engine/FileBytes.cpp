#include "engine/FileBytes.h"

#include <cstdio>

#include <sys/stat.h>

namespace wb {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        return std::nullopt;
    std::string bytes;
    // Only a plain file's size is worth trusting: a folder opens as well and claims to end at the
    // largest offset there is, and a pipe has none. Those are read as they come (a folder fails there).
    struct stat info {};
    if (fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    }
    // A file that grew since its size was read is read to its end all the same.
    char more[4096];
    for (std::size_t n; (n = std::fread(more, 1, sizeof more, in)) > 0;)
        bytes.append(more, n);
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    if (!ok)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFilePrefix(const std::filesystem::path& file, std::size_t maxBytes) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        return std::nullopt;
    std::string bytes(maxBytes, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace wb
