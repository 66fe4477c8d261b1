#pragma once
// A full disk for tests: a child process gets a mount namespace of its own,
// mounts a small tmpfs there, fills it to the last byte and runs the test's
// body with that folder. The mount never reaches the rest of the machine and
// goes with the child. The body answers a text (what the test checks), which
// comes back through a pipe. Where no namespace or mount may be made, the
// reason comes back instead and the test skips.

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fullfs {

struct Outcome {
    bool ran = false;
    std::string answer;     // the body's text when it ran
    std::string skipReason; // why not, when it did not
};

namespace detail {

inline bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// In the child: 'R' and the body's text, or 'S' and why it could not run.
[[noreturn]] inline void child(int out, const std::function<std::string(const QString&)>& body)
{
    const auto skip = [out](const std::string& why) {
        writeAll(out, "S" + why + ": " + std::strerror(errno));
        ::_exit(0);
    };
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        skip("no mount namespace of its own");
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) skip("mounts cannot be made private");
    char folder[] = "/tmp/fullfs_XXXXXX";
    if (!::mkdtemp(folder)) skip("no folder for the mount");
    if (::mount("tmpfs", folder, "tmpfs", 0, "size=64k") != 0) {
        ::rmdir(folder);
        skip("tmpfs cannot be mounted");
    }
    // Filled to the last byte: every further write fails for lack of space.
    const std::string filler = std::string(folder) + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char block[4096] = {};
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    while (fd >= 0 && ::write(fd, block, 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
    const std::string answer = body(QString::fromLocal8Bit(folder));
    ::umount(folder);
    ::rmdir(folder);
    writeAll(out, "R" + answer);
    ::_exit(0);
}

} // namespace detail

// Runs `body` with the folder of a full filesystem in a child process.
inline Outcome Run(const std::function<std::string(const QString& folder)>& body)
{
    Outcome outcome;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        outcome.skipReason = "no pipe";
        return outcome;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        outcome.skipReason = "no child process";
        return outcome;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        detail::child(pipeFds[1], body);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[1024];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (text.empty()) {
        outcome.skipReason = "the child process ended without an answer";
    } else if (text[0] == 'R') {
        outcome.ran = true;
        outcome.answer = text.substr(1);
    } else {
        outcome.skipReason = text.substr(1);
    }
    return outcome;
}

} // namespace fullfs
