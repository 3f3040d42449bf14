// Sends one request through the game's HTTP client to a server that never
// answers and then returns from main: process exit has to stop the client
// without waiting for the request's time-outs.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: http_exit_probe URL\n");
        return 2;
    }
    tin::HttpRequest* request = tin::HttpRequest::create();
    request->setUrl(argv[1]);
    request->setResponseCallback([](tin::HttpClient*, tin::HttpResponse*) { std::printf("completed\n"); });
    tin::HttpClient::getInstance()->send(request);
    // Long enough for the connection to be made and the request sent.
    for (int i = 0; i < 30; ++i) {
        tin::MainQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    tin::AutoreleasePool::getInstance()->clear();
    std::printf("leaving\n");
    return 0;
}
