#include "engine/MappedFile.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wb {

namespace {

// Whole pages that lie inside [offset, offset + length): advice is given per page, and a page shared
// with bytes outside the range must be kept.
bool InnerPages(std::size_t size, std::size_t& offset, std::size_t& length) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t end = std::min(size, offset + length);
    const std::size_t first = (offset + page - 1) / page * page;
    const std::size_t last = end / page * page;
    if (last <= first)
        return false;
    offset = first;
    length = last - first;
    return true;
}

} // namespace

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    // Pages come in as they are touched and no more: readers say what they will need (WillRead).
    ::madvise(data, static_cast<std::size_t>(info.st_size), MADV_RANDOM);
    return std::shared_ptr<const MappedFile>(
        new MappedFile(fd, static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(info.st_size)));
}

MappedFile::~MappedFile() {
    ::munmap(const_cast<std::uint8_t*>(data_), size_);
    ::close(fd_);
}

void MappedFile::ReadInParts() const {
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
}

void MappedFile::WillRead(std::size_t offset, std::size_t length) const {
    // Advice needs page-aligned starts; a little before the range does no harm.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t start = offset / page * page;
    if (start >= size_)
        return;
    ::madvise(const_cast<std::uint8_t*>(data_) + start, std::min(size_ - start, offset + length - start),
              MADV_WILLNEED);
}

void MappedFile::Release(std::size_t offset, std::size_t length) const {
    if (InnerPages(size_, offset, length))
        ::madvise(const_cast<std::uint8_t*>(data_) + offset, length, MADV_DONTNEED);
}

} // namespace wb
