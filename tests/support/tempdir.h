// A folder of the test's own under the system's temporary folder, removed with everything in
// it (made writable again first) when the test ends.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

// Who must reach a test's folder: its own user only, or, for a test that acts as another user
// (only root can), that user too.
enum class Reach { Own, Others };

// True when others may pass through every folder from the root down to `folder`.
inline bool othersPassThrough(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::canonical(folder, ec);
  if (ec) return false;
  for (;; p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
    if (p == p.root_path()) return true;
  }
}

// Where a test's folder goes: the system's temporary folder (TMPDIR), unless another user must
// reach it and TMPDIR is closed to others (as a private one per user is): then /tmp, which every
// user may pass through.
inline std::filesystem::path tempRoot(Reach reach) {
  const std::filesystem::path tmp = std::filesystem::temp_directory_path();
  if (reach == Reach::Own || ::geteuid() != 0 || othersPassThrough(tmp)) return tmp;
  if (othersPassThrough("/tmp")) return "/tmp";
  throw std::runtime_error("no temporary folder that another user may reach");
}

class TempDir {
 public:
  // With Reach::Others the folder itself is open to others to pass through (not to list).
  explicit TempDir(Reach reach = Reach::Own) {
    std::string tmpl = (tempRoot(reach) / "plimora-test-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
    if (reach == Reach::Others && ::chmod(tmpl.c_str(), 0711) != 0) throw std::runtime_error("chmod");
  }
  ~TempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }
  // Leaves the folder where it is: a forked copy of the process must not remove its maker's.
  void release() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
