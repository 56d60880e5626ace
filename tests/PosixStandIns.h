#pragma once

// For Windows only (tests/TestPlatform.h includes it there): declarations of the POSIX calls
// that some tests make, so that those tests compile. Each such test is skipped on Windows with
// its reason (SKIP_ON_WINDOWS); each call here fails with ENOSYS, so that a test that reaches one
// by mistake fails rather than passing.

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <sys/types.h>

using uid_t = unsigned;
using gid_t = unsigned;
using rlim_t = uint64_t;

struct passwd {
    char* pw_name;
    char* pw_dir;
};
struct group {
    char* gr_name;
};
struct rlimit {
    rlim_t rlim_cur;
    rlim_t rlim_max;
};

#ifndef SIGKILL
#define SIGKILL 9
#endif
#ifndef SIGXFSZ
#define SIGXFSZ 25
#endif
#define RLIMIT_FSIZE 1
#define WIFEXITED(aStatus) false
#define WEXITSTATUS(aStatus) 0
#define WIFSIGNALED(aStatus) false
#define WTERMSIG(aStatus) 0

namespace PosixStandIns {
inline int Fail() {
    errno = ENOSYS;
    return -1;
}
}  // namespace PosixStandIns

// Not the superuser: the tests that need one skip themselves.
inline uid_t geteuid() { return 1000; }
inline uid_t getuid() { return 1000; }
inline gid_t getegid() { return 1000; }
inline passwd* getpwuid(uid_t) { return nullptr; }
inline group* getgrgid(gid_t) { return nullptr; }
inline pid_t fork() { return PosixStandIns::Fail(); }
inline pid_t waitpid(pid_t, int*, int) { return PosixStandIns::Fail(); }
inline int kill(pid_t, int) { return PosixStandIns::Fail(); }
inline int pipe(int aEnds[2]) { return ::_pipe(aEnds, 4096, _O_BINARY); }
inline int mkfifo(const char*, mode_t) { return PosixStandIns::Fail(); }
inline int symlink(const char*, const char*) { return PosixStandIns::Fail(); }
inline int link(const char*, const char*) { return PosixStandIns::Fail(); }
inline int chown(const char*, uid_t, gid_t) { return PosixStandIns::Fail(); }
inline int setgroups(size_t, const gid_t*) { return PosixStandIns::Fail(); }
inline int setresgid(gid_t, gid_t, gid_t) { return PosixStandIns::Fail(); }
inline int setresuid(uid_t, uid_t, uid_t) { return PosixStandIns::Fail(); }
inline int getrlimit(int, rlimit*) { return PosixStandIns::Fail(); }
inline int setrlimit(int, const rlimit*) { return PosixStandIns::Fail(); }
inline int chown(const wchar_t*, uid_t, gid_t) { return PosixStandIns::Fail(); }
inline int chmod(const wchar_t* aPath, int aMode) { return ::_wchmod(aPath, aMode); }
inline int pause() { return PosixStandIns::Fail(); }
inline int lstat(const char* aPath, struct stat* anInfo) { return ::stat(aPath, anInfo); }
