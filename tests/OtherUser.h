#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "TestPlatform.h"

// Runs permission checks as a user without the superuser's rights. Run by the superuser (as CI
// runs), the check runs in a child process under a user id that no account has, made for the
// test; otherwise in this process, as the user running the tests.
class OtherUser {
public:
    // A user id and group id that name no account.
    static uid_t Id() {
        static const uid_t id = [] {
            uid_t candidate = 61000;
            while (::getpwuid(candidate) != nullptr || ::getgrgid(candidate) != nullptr) ++candidate;
            return candidate;
        }();
        return id;
    }

    static bool NeedsSwitch() { return ::geteuid() == 0; }

    // Gives aFolder to the user the check runs as, so that it may make files there.
    static void GiveFolder(const std::filesystem::path& aFolder) {
        if (NeedsSwitch() && ::chown(aFolder.c_str(), Id(), Id()) != 0) std::perror("chown");
    }

    // aCheck's result: an empty text when it passed, else what failed. In a child process the
    // text travels back through a pipe.
    static std::string Run(const std::function<std::string()>& aCheck) {
        if (!NeedsSwitch()) return aCheck();
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return "no pipe";
        const pid_t child = ::fork();
        if (child < 0) return "no fork";
        if (child == 0) {
            ::close(pipeEnds[0]);
            std::string failure;
            if (::setgroups(0, nullptr) != 0 || ::setresgid(Id(), Id(), Id()) != 0 || ::setresuid(Id(), Id(), Id()) != 0)
                failure = "cannot become user " + std::to_string(Id());
            else
                failure = aCheck();
            const ssize_t written = ::write(pipeEnds[1], failure.data(), failure.size());
            ::_exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        std::string failure;
        char buffer[256];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, static_cast<size_t>(got));
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (the check's process failed)";
        return failure;
    }
};
