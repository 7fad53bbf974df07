#pragma once

// A child process that saves under the limits of a poorer machine: a file
// size limit, which kills it inside a write at a chosen byte or is a full disk
// there, and a file system without unnamed files (FUSE, many network homes).
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The filter below reads the system calls of x86-64 only.
#if defined(__x86_64__)
inline constexpr bool kUnnamedFilesCanBeForbidden = true;
#else
inline constexpr bool kUnnamedFilesCanBeForbidden = false;
#endif

// From here on the process cannot make an unnamed file (open with
// O_TMPFILE): such an open fails with EOPNOTSUPP, the answer of a file
// system without them. It cannot be undone, so it is for a child. False when
// the system refused the filter, or where it cannot be made.
inline bool WithoutUnnamedFiles() {
  if (!kUnnamedFilesCanBeForbidden)
    return false;
  // The flag's own bit: the C library's O_TMPFILE carries O_DIRECTORY too.
  constexpr __u32 kUnnamedFileBit = O_TMPFILE & ~O_DIRECTORY;
  // The low half of the flags argument: the third of openat, the second of open.
  constexpr auto lowHalfOfArgument = [](unsigned argument) {
    return static_cast<__u32>(offsetof(seccomp_data, args) + argument * sizeof(__u64));
  };
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 8),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, lowHalfOfArgument(2)),
      BPF_JUMP(BPF_JMP | BPF_JA | BPF_K, 2, 0, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, lowHalfOfArgument(1)),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedFileBit, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Runs `write` in a child whose files cannot grow beyond `limit` bytes and
// gives the child's wait status. When the child takes SIGXFSZ, reaching the
// limit kills it; when it ignores the signal, every write beyond the limit
// fails as on a full disk. The child's exit code is 1 when `write` says it
// succeeded, 2 when it could not be made to lack unnamed files.
inline int RunWithFileSizeLimit(rlim_t limit, bool ignoreSignal, const std::function<bool()>& write,
                                bool unnamedFiles = true) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_CORE, &noCore);
    if (!unnamedFiles && !WithoutUnnamedFiles())
      _exit(2);
    setrlimit(RLIMIT_FSIZE, &fileSize);
    if (ignoreSignal)
      std::signal(SIGXFSZ, SIG_IGN);
    _exit(write() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child)
    ADD_FAILURE() << "the child did not run";
  return status;
}
