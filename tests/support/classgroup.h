// A class's group for the tests of class folders: a group other than the process's own that
// this user may give its files.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Root may give any group: one that is not root's own. Any other user only the groups it
// belongs to: the first of its supplementary groups that is not its primary one, if any.
inline std::optional<gid_t> classGroup() {
  if (::geteuid() == 0) return static_cast<gid_t>(12345);
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return std::nullopt;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<std::size_t>(i)] != ::getegid()) return groups[static_cast<std::size_t>(i)];
  return std::nullopt;
}

constexpr const char* kNoClassGroup =
    "this user belongs to no group but its primary one, so no folder of another group can be made";

// Makes `folder` a class folder of `group`: group write, and no set-group-ID bit to hand new
// files the group.
inline void makeClassFolder(const std::string& folder, gid_t group) {
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  ASSERT_EQ(st.st_mode & 07777, 0770u) << "no set-group-ID bit";
  ASSERT_NE(::getegid(), group);
}

}  // namespace testsupport
