#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace wb {

// A file's bytes mapped read-only into memory: pages are read from the file as they are first touched
// and the system may drop them again at any time, so a long sound played from its mapping costs memory
// only for the part being played. Shared by whoever still reads from it; unmapped when the last goes.
class MappedFile {
public:
    // Null when the file cannot be opened or mapped (an empty file maps to nothing either).
    static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& file);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

    // Hints that [offset, offset + length) will be read soon, in order (the system reads ahead).
    void WillRead(std::size_t offset, std::size_t length) const;
    // Lets the system drop the pages of [offset, offset + length) now; reading them again is correct,
    // only slower.
    void Release(std::size_t offset, std::size_t length) const;
    // The file will be read a part at a time (a sound played from it): the system's cached copy is let
    // go first, since a copy cached in large pieces is mapped in those pieces, whole, at the first touch.
    void ReadInParts() const;

private:
    MappedFile(int fd, const std::uint8_t* data, std::size_t size)
        : fd_(fd)
        , data_(data)
        , size_(size) {}

    int fd_;
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace wb
