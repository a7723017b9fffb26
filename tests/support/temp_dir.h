#pragma once
// A fresh, empty folder of its own for one test, removed with everything in it when the test
// ends, however it ends.

#include <filesystem>
#include <string_view>

namespace og::test {

class TempDir {
 public:
  /// `label` shows in the folder's name, for finding what a crashed run left behind.
  explicit TempDir(std::string_view label = "og");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// A path inside the folder.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace og::test
