#include "engine/FileBytes.h"

#include <cstdio>

namespace wb {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        return std::nullopt;
    std::string bytes;
    bool ok = std::fseek(in, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(in) : -1;
    ok = ok && size >= 0 && std::fseek(in, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        // A file that grew since its size was read is read to its end all the same.
        char more[4096];
        for (std::size_t n; (n = std::fread(more, 1, sizeof more, in)) > 0;)
            bytes.append(more, n);
        ok = std::ferror(in) == 0;
    }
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
