// Running a step of a test as a user who cannot write files that others own.
#pragma once
#include <gtest/gtest.h>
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

}  // namespace testsupport
