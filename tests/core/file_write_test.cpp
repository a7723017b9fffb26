// Writing a named file: what each kind of target turns into, and what a failure leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/file_write.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string here, not as an error.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Nothing but the files a test put there: no temporary left over.
std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  // The directory iterator gives entries in no fixed order, so the sort is what lets a test
  // compare against a literal list.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(WholeFile, RegularAndAbsentTargetsAreReplacedInOneStep) {
  test::TempDir dir("write");
  ASSERT_TRUE(writeWholeFile(dir / "new.json", "one"));
  // The old text is longer than the new one, so an overwrite that didn't shorten the file would
  // leave "twouch longer old text". The unnamed stream closes at the end of this statement, so the
  // text is on disk before the next write.
  std::ofstream(dir / "old.json") << "a much longer old text";
  ASSERT_TRUE(writeWholeFile(dir / "old.json", "two"));
  EXPECT_EQ(read(dir / "new.json"), "one");
  EXPECT_EQ(read(dir / "old.json"), "two");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"new.json", "old.json"}));
}

TEST(WholeFile, ALinkStaysALinkAndADeviceStaysADevice) {
  test::TempDir dir("write");
  std::ofstream(dir / "real.json") << "old";
  fs::create_symlink(dir / "real.json", dir / "link.json");
  ASSERT_TRUE(writeWholeFile(dir / "link.json", "through"));
  // Renaming a temporary onto the link's own path would put a regular file in place of the link
  // and leave real.json old.
  EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
  EXPECT_EQ(read(dir / "real.json"), "through");
  ASSERT_TRUE(writeWholeFile("/dev/null", "gone"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"link.json", "real.json"}));
}

TEST(WholeFile, FailuresSayWhyAndLeaveNoTemporaryFile) {
  test::TempDir dir("write");
  fs::create_directory(dir / "folder");
  Result<void> folder = writeWholeFile(dir / "folder", "x");
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().find("is a folder"), std::string::npos) << folder.error();
  fs::create_directory_symlink(dir / "folder", dir / "to_folder");
  EXPECT_FALSE(writeWholeFile(dir / "to_folder", "x"));
  // /dev/full opens normally and then fails writes with "no space", so this reaches a failure that
  // comes after the target was accepted.
  Result<void> full = writeWholeFile("/dev/full", "no room");
  ASSERT_FALSE(full);
  EXPECT_NE(full.error().find("/dev/full"), std::string::npos) << full.error();
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_FALSE(writeWholeFile(dir / "missing_folder" / "r.json", "x"));
  // The link to the folder must survive its refused write as well, still under its own name.
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"folder", "to_folder"}));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

}  // namespace
}  // namespace og
