#pragma once
// Real servers for the HTTP client tests: python3 processes on 127.0.0.1
// (http.server for well-behaved answers, stubborn_server.py for the rest).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainQueue.h"
#include "engine/network/HttpClient.h"

extern char** environ;

namespace tintest {

const std::string kNetworkData = std::string(TIN_TEST_DATA_DIR) + "/network/";

// A child process whose stdout is read until it names its port.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_port = readPort(out[0]);
        // The read end stays open while the server runs: closing it could
        // kill the server with SIGPIPE while it still writes its banner.
        m_out = out[0];
    }
    ~ServerProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) ::close(m_out);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    // The first number after "PORT " or "port " in what the server prints.
    static int readPort(int fd) {
        std::string seen;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
            for (const char* word : {"PORT ", "port "}) {
                size_t at = seen.find(word);
                if (at == std::string::npos) continue;
                size_t end = seen.find_first_not_of("0123456789", at + 5);
                if (end != std::string::npos && end > at + 5)
                    return std::stoi(seen.substr(at + 5, end - at - 5));
            }
        }
        ADD_FAILURE() << "the server never said which port it listens on: " << seen;
        return 0;
    }

    pid_t m_pid = -1;
    int m_port = 0;
    int m_out = -1;
};

// python3 -m http.server serving a folder.
inline std::vector<std::string> httpServerArgs(const std::string& folder) {
    return {"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder};
}

inline std::vector<std::string> stubbornServerArgs(const std::vector<std::string>& modeAndArgs) {
    std::vector<std::string> args{"python3", "-u", kNetworkData + "stubborn_server.py"};
    args.insert(args.end(), modeAndArgs.begin(), modeAndArgs.end());
    return args;
}

// Plays the main loop: drains the queue until done() or the time is up.
inline bool pumpMainQueueUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        tin::MainQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A self-signed certificate for 127.0.0.1 and its key in `folder` (with a
// trailing "/"); false when openssl is missing or fails.
inline bool makeCertificate(const std::string& folder, std::string* cert, std::string* key) {
    if (std::system("command -v openssl > /dev/null") != 0) return false;
    *cert = folder + "cert.pem";
    *key = folder + "key.pem";
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout '" +
        *key + "' -out '" + *cert + "' 2> /dev/null";
    return std::system(make.c_str()) == 0;
}

// What one request's callback saw.
struct Outcome {
    bool done = false;
    int calls = 0;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::string url;
    tin::HttpClient* client = nullptr;
    std::thread::id thread;
};

// Sends a GET; its outcome fills in when the main queue is drained.
inline std::shared_ptr<Outcome> get(tin::HttpClient& client, const std::string& url,
                                    const std::string& tag = "t") {
    auto outcome = std::make_shared<Outcome>();
    tin::HttpRequest* request = tin::HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback([outcome](tin::HttpClient* c, tin::HttpResponse* response) {
        outcome->done = true;
        outcome->calls++;
        outcome->succeeded = response->isSucceed();
        outcome->code = response->getResponseCode();
        outcome->body = response->getResponseDataString();
        outcome->error = response->getErrorBuffer();
        outcome->tag = response->getHttpRequest()->getTag();
        outcome->url = response->getHttpRequest()->getUrl();
        outcome->client = c;
        outcome->thread = std::this_thread::get_id();
    });
    client.send(request);
    return outcome;
}

inline bool waitFor(const std::shared_ptr<Outcome>& o, double seconds = 20) {
    return pumpMainQueueUntil([&] { return o->done; }, seconds);
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace tintest
