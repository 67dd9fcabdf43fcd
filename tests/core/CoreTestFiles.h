#pragma once
// Whole files written from text, and checks run without root rights, for the
// core tests. Scratch folders and reads come from the shared test support.

#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TestFiles.h"

namespace qf::test {

void WriteBytes(const std::string& path, const std::string& bytes);

// Runs `check` in a child process without root rights (root ignores file
// permissions) and returns its exit code; the check returns true when it passed.
template <typename Check>
int RunWithoutRoot(Check check) {
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qf::test
