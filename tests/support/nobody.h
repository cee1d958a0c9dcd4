// Running a step of a test as a user who cannot write files that others own.
#pragma once
#include <gtest/gtest.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace testsupport {

// Runs `body` unable to write files others own: root writes any file, so it acts as nobody
// meanwhile, with nobody's group and no other (root's groups would let it write what they may).
// The folders on the way must let nobody in (TempDir(Reach::Others)).
template <class F>
void asNobody(F body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  ASSERT_EQ(::getgroups(static_cast<int>(groups.size()), groups.data()), static_cast<int>(groups.size()));
  const gid_t group = ::getegid();
  ASSERT_EQ(::setgroups(0, nullptr), 0);
  ASSERT_EQ(::setegid(65534), 0);
  ASSERT_EQ(::seteuid(65534), 0);
  body();
  ASSERT_EQ(::seteuid(0), 0);
  ASSERT_EQ(::setegid(group), 0);
  ASSERT_EQ(::setgroups(groups.size(), groups.data()), 0);
}

// Root reads any file; a user of the class reads only what the permissions let it. In a copy
// forked for a test: the capabilities that let root read past them leave its effective set, for
// good (the process stays root otherwise). A user that is not root has none.
inline void readAsAUserOfTheClass() {
  if (::geteuid() != 0) return;
  __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &head, data) != 0) return;
  for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
  (void)::syscall(SYS_capset, &head, data);
}

}  // namespace testsupport
