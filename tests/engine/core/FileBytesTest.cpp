/*
 * Checks reading a whole file, and reading only its start, against real files on disk. SetUp makes
 * a folder that belongs to one test, Write puts the input there and hands its path to the reader,
 * and TearDown removes the folder. An empty file must give a value with nothing in it, while an
 * unreadable path gives no value, so the tests look at has_value as well as the bytes.
 */
#include "engine/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace wb::test {
namespace {

namespace fs = std::filesystem;

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("wb-bytes-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids are reused, so a folder left by a killed run could bring its old files into
        // this test.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(folder, ec);
    }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path file = folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path folder;
};

TEST_F(FileBytesTest, AWholeFileComesBackByteForByteAndAnEmptyOneAsNothingInIt) {
    std::string binary = "PNG\r\n";
    // A NUL inside the literal would have ended the string there, so it is added by hand.
    binary.push_back('\0');
    binary += std::string(10000, 'x') + "\xff";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"short.txt", "carrot"}, {"long.bin", binary}};
    for (const auto& c : cases) {
        const auto read = ReadFileBytes(Write(c.name, c.bytes));
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(*read, c.bytes) << c.name;
    }
}

TEST_F(FileBytesTest, AMissingFileOrAFolderGivesNothing) {
    EXPECT_FALSE(ReadFileBytes(folder / "absent").has_value());
    // A folder opens like a file and claims an endless size: it must not be taken at its word.
    fs::create_directories(folder / "burrow");
    EXPECT_FALSE(ReadFileBytes(folder / "burrow").has_value());
    EXPECT_FALSE(ReadFilePrefix(folder / "burrow", 16).has_value());
}

TEST_F(FileBytesTest, APrefixStopsAtItsLengthOrAtTheFilesEnd) {
    const fs::path file = Write("words.txt", "burrow");
    EXPECT_EQ(ReadFilePrefix(file, 3), "bur");
    EXPECT_EQ(ReadFilePrefix(file, 100), "burrow");
}

} // namespace
} // namespace wb::test
