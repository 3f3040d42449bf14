#pragma once
// The changes inotify reports in a folder (creating, finishing, renaming or
// removing a file), as a list, or used to kill a process (SIGKILL, as a phone
// kills a game) at the k-th of them. A kill placed by the writer's own steps lands on every step of a
// write, however fast or slow the disk is, where a kill after a delay only
// lands where the timing happens to put it.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tin::test {

class FolderWatch {
public:
    // Watch before the writer starts, so that no change is missed.
    explicit FolderWatch(const std::string& folder) : m_fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(),
                                           IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderWatch() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool isWatching() const { return m_fd >= 0; }

    // Kills `child` at the `changes`-th change and reaps it; when it ends on
    // its own first, reaps it and answers false with its wait status.
    bool killAt(pid_t child, int changes, int* status) {
        int seen = 0;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            if (::waitpid(child, status, WNOHANG) == child) return false;
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (++seen < changes) continue;
                ::kill(child, SIGKILL);
                ::waitpid(child, status, 0);
                return true;
            }
        }
    }

    // The changes since the watch began (or the last call), in order, each
    // "create <name>", "write <name>" (closed after writing), "move-in <name>"
    // or "remove <name>".
    std::vector<std::string> changes() {
        std::vector<std::string> seen;
        alignas(inotify_event) char buffer[8192];
        ssize_t n = 0;
        while (m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                const char* what = (event->mask & IN_CREATE)        ? "create "
                                   : (event->mask & IN_CLOSE_WRITE) ? "write "
                                   : (event->mask & IN_MOVED_TO)    ? "move-in "
                                                                    : "remove ";
                seen.push_back(what + std::string(event->len ? event->name : ""));
            }
        }
        return seen;
    }

private:
    int m_fd;
};

}  // namespace tin::test
