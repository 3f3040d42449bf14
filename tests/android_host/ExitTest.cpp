// The game ends (the exit dialog's yes) and the activity ends the process
// with System.exit: the process must end at once. It once hung for ever:
// the VM ran the library's exit handlers, which joined loader threads that
// were themselves waiting to detach from the VM going down.
#ifndef TIN_JNI_TEST_SKIP
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ExitRun.h"
#include "HostDriver.h"
#include "HostFixture.h"
#include "Model/ContentServer.h"
#include "jni/JvmFixture.h"

extern char** environ;

namespace hosttest {

int runGameToItsExit(const char* writable) {
    tin::setContentServerBaseUrl("http://127.0.0.1:9/");  // loopback: nothing listens
    HostDriver host;
    if (!host.create(writable) || !host.surface(1136, 640)) return 2;
    host.seconds(3);  // home; the loaders have read files through the Java reader
    host.back();
    host.seconds(0.5f);
    host.tap({663, 240});  // the exit dialog's yes
    host.seconds(0.5f);
    if (host.endedCalls() != 1) return 3;
    std::printf("%s\n", kExitMarker);
    std::fflush(stdout);
    host.finishAndExit();
    return 4;  // System.exit does not return
}

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child until `deadline`; true with its status when it ended.
bool waitUntil(pid_t pid, Clock::time_point deadline, int* status) {
    while (Clock::now() < deadline) {
        if (::waitpid(pid, status, WNOHANG) == pid) return true;
        ::usleep(10000);
    }
    return false;
}

TEST(AndroidHostExit, TheProcessEndsAtOnceWhenTheGameHasEnded) {
    namespace fs = std::filesystem;
    const fs::path writable = freshFolder("exit");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = fs::read_symlink("/proc/self/exe").string(), mode = "--exit-run",
                folder = writable.string();
    char* argv[] = {&self[0], &mode[0], &folder[0], nullptr};
    // In the ThreadSanitizer build the child reports nothing: the exit
    // handlers run on the VM's own thread, after the game's threads as the
    // JVM orders them, which the sanitizer cannot see (the other host tests
    // check the same launch for races).
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "TSAN_OPTIONS=", 13) != 0) variables.emplace_back(*e);
    }
    const char* tsan = std::getenv("TSAN_OPTIONS");
    variables.push_back(std::string("TSAN_OPTIONS=") + (tsan ? tsan : "") + ":report_bugs=0");
    std::vector<char*> childEnvironment;
    for (std::string& v : variables) childEnvironment.push_back(&v[0]);
    childEnvironment.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, childEnvironment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // The launch and the way to the exit take their time (more under a
    // sanitizer); the end after System.exit must not.
    std::string seen;
    const Clock::time_point launchDeadline = Clock::now() + std::chrono::seconds(240);
    while (seen.find(kExitMarker) == std::string::npos && Clock::now() < launchDeadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
    }
    const Clock::time_point exitCalled = Clock::now();
    int status = 0;
    const bool markerSeen = seen.find(kExitMarker) != std::string::npos;
    const bool ended = waitUntil(pid, exitCalled + std::chrono::seconds(markerSeen ? 20 : 1), &status);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    ASSERT_TRUE(markerSeen) << "the game did not get to its end: " << seen;
    const double seconds = std::chrono::duration<double>(Clock::now() - exitCalled).count();
    ASSERT_TRUE(ended) << "the process hung at exit (killed after 20 s)";
    std::printf("the process ended %.3f s after System.exit\n", seconds);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace hosttest
#endif
