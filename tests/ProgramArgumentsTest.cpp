/*
 * Starts a small child program and expects exit status 0 from it. ThisProgram finds the running
 * test so that the child can be looked up beside it, and RunChild starts the child and waits for
 * it; each has a Windows and a POSIX form. Both command lines must stay in step with the list the
 * child compares with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestPlatform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#endif

// The arguments of a program started with a name outside the system's narrow code page, and a
// toolkit's option taken out of them: the child (ProgramArgumentsChild.cpp) checks what
// ProgramArguments gives it and answers with its exit status.

namespace {

#ifdef _WIN32
std::filesystem::path ThisProgram() {
    std::wstring file(32768, L'\0');
    // The call returns the length it wrote, so this trims the buffer to the path; a failure
    // returns 0 and leaves an empty path.
    file.resize(::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size())));
    return file;
}

int RunChild(const std::filesystem::path& aProgram) {
    std::wstring line = L"\"" + aProgram.wstring() + L"\" --fresh -style fusion \"G\u00e8ne \u2603 \u0427\u0435\u0440\u0432\u044c \u866b.txt\" plain \"two words\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer rather
    // than a constant.
    if (!::CreateProcessW(aProgram.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
#else
std::filesystem::path ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

// Returns -1 for a child that did not start or did not exit normally, which differs from the
// child's own 0 and 1.
int RunChild(const std::filesystem::path& aProgram) {
    const std::string program = aProgram.string();
    std::string arguments[] = {program, "--fresh", "-style", "fusion", reinterpret_cast<const char*>(u8"Gène ☃ Червь 虫.txt"),
                               "plain", "two words"};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
                    arguments[4].data(), arguments[5].data(), arguments[6].data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
#endif

}  // namespace

TEST(ProgramArguments, AreWholeInUtf8AndSkipWhatAToolkitTookOut) {
    const std::filesystem::path child = ThisProgram().parent_path() / WORMS_ARGUMENTS_CHILD;
    ASSERT_TRUE(std::filesystem::exists(child)) << child;
    EXPECT_EQ(0, RunChild(child)) << "0: the child got its arguments whole";
}
