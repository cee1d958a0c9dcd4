// Running a step of a test as a user who cannot write files that others own.
#pragma once
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

// Runs `body` unable to write files others own: root writes any file, so it acts as nobody
// meanwhile. The folders on the way must let nobody in.
template <class F>
void asNobody(F body) {
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  body();
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
  }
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
