/*
 * Runs HttpClient against real servers on the loopback address and, in the last tests, against
 * transports made here. A request is sent from the test thread and carried out elsewhere, and its
 * result waits in the main queue; the callback fills a shared Outcome when the test drains that
 * queue. A test therefore has to pump the queue, usually through waitFor, before it reads an
 * Outcome. The suite shares one temporary folder, a file server for it and a server that never
 * answers. Tests needing other server behaviour start their own.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "network/NetworkTestSupport.h"

namespace {

using tin::HttpClient;
using tin::HttpRequest;
using tin::HttpResponse;
using tintest::Outcome;
using tintest::pumpMainQueueUntil;
using tintest::secondsSince;
using tintest::ServerProcess;

// The same size and seed give the same bytes, so a test can build the expected body again instead
// of keeping it. Zero bytes occur among them, which would expose code that treats a body as a C
// string.
std::string randomBytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// A port nothing listens on (bound, then released).
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the kernel picks a free one at bind; getsockname then tells
    // which. The socket never listens, and after the close a connection to that port is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order and has to be turned round before it goes into a
    // URL.
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loopback requests must not be sent to a proxy the machine may name.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        // A writable array, because mkdtemp puts the chosen name over the X's. The slash added
        // below lets file names be appended directly.
        char tmpl[] = "/tmp/tin-http-XXXXXX";
        s_folder = std::string(::mkdtemp(tmpl)) + "/";
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->writeStringToFile(randomBytes(300000, 1), s_folder + "catalog.plist");
        // This file and the next lie on either side of the limit: 65536 bytes may pass, 65537 may
        // not.
        files->writeStringToFile(std::string(kCap, 'c'), s_folder + "at-cap.bin");
        files->writeStringToFile(std::string(kCap + 1, 'c'), s_folder + "over-cap.bin");
        // Each logo has its own size and seed, from 1000 bytes for logo0 to 4108 for logo4, so a
        // body delivered to the wrong request is noticed. Seeds start at 2 because the catalog
        // uses 1.
        for (int i = 0; i < kManyFiles; ++i) {
            files->writeStringToFile(randomBytes(1000 + i * 777, i + 2),
                                     s_folder + "logo" + std::to_string(i) + ".png");
        }
        s_files = new ServerProcess(tintest::httpServerArgs(s_folder));
        s_silent = new ServerProcess(tintest::stubbornServerArgs({"silent"}));
    }
    static void TearDownTestSuite() {
        // The servers end first, since one of them serves the folder that is removed last.
        delete s_files;
        delete s_silent;
        tin::FileUtils::getInstance()->removeDirectory(s_folder);
    }
    void TearDown() override {
        // Runs what is still queued, so that it can't reach into the next test. Clients that are
        // locals of the test body are already destroyed by now. Clearing the pool then releases
        // objects made by create().
        tin::MainQueue::getInstance()->drain();
        tin::AutoreleasePool::getInstance()->clear();
    }

    static std::shared_ptr<Outcome> get(HttpClient& client, const std::string& url,
                                        const std::string& tag = "t") {
        return tintest::get(client, url, tag);
    }
    static bool waitFor(const std::shared_ptr<Outcome>& o, double seconds = 20) {
        return tintest::waitFor(o, seconds);
    }

    // 65536 bytes. One test also has this number written out in the error text it expects, so the
    // two change together.
    static constexpr size_t kCap = 64 * 1024;
    // http.server listens with a backlog of 5: more at once would wait for
    // the kernel to retry the connection.
    static constexpr int kManyFiles = 5;
    static std::string s_folder;
    static ServerProcess* s_files;
    static ServerProcess* s_silent;
};

std::string HttpClientTest::s_folder;
ServerProcess* HttpClientTest::s_files = nullptr;
ServerProcess* HttpClientTest::s_silent = nullptr;

TEST_F(HttpClientTest, GetDeliversTheBodyAnd200OnTheThreadThatDrainsTheMainQueue) {
    HttpClient client;
    auto o = get(client, s_files->url("/catalog.plist"), "HttpRequestTag_CheckPacksUpdateInfo");
    EXPECT_EQ(client.getPendingCount(), 1u);
    // The transfer finishes on the worker, but nothing runs until the main loop drains.
    auto start = std::chrono::steady_clock::now();
    // Watches the queue without draining it, which makes it possible to see that the transfer is
    // over while the callback has not run.
    while (tin::MainQueue::getInstance()->pending() == 0 && secondsSince(start) < 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(tin::MainQueue::getInstance()->pending(), 1u);
    EXPECT_FALSE(o->done);
    tin::MainQueue::getInstance()->drain();
    ASSERT_TRUE(o->done);
    EXPECT_EQ(o->thread, std::this_thread::get_id());
    EXPECT_TRUE(o->succeeded) << o->error;
    EXPECT_EQ(o->code, 200);
    EXPECT_EQ(o->body, randomBytes(300000, 1));
    EXPECT_EQ(o->error, "");
    EXPECT_EQ(o->tag, "HttpRequestTag_CheckPacksUpdateInfo");
    EXPECT_EQ(o->url, s_files->url("/catalog.plist"));
    EXPECT_EQ(o->client, &client);
    EXPECT_EQ(client.getPendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresAreReportedAsFailures) {
    struct Case {
        std::string url;
        // The HTTP status, or 0 when no HTTP answer came at all. A 404 is an answer, but still
        // counts as a failure.
        long code;
    };
    const Case cases[] = {
        {s_files->url("/no-such-logo.png"), 404},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", 0},  // connection refused
        {"file:///etc/hostname", 0},                                    // only http and https
        {"ftp://127.0.0.1/", 0},
        {"not a url", 0},
        {"", 0},
    };
    HttpClient client;
    for (const Case& c : cases) {
        auto o = get(client, c.url);
        ASSERT_TRUE(waitFor(o)) << c.url;
        EXPECT_FALSE(o->succeeded) << c.url;
        EXPECT_EQ(o->code, c.code) << c.url;
        EXPECT_NE(o->error, "") << c.url;
        // A failure must be reported once: neither swallowed nor delivered twice.
        EXPECT_EQ(o->calls, 1) << c.url;
        // A 404 may bring the server's own error page, so only requests that got no answer are
        // required to have an empty body.
        if (c.code == 0) {
            EXPECT_EQ(o->body, "") << c.url;
        }
    }
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnce) {
    HttpClient client;
    // One request that never completes does not hold up the others.
    auto stuck = get(client, s_silent->url("/"), "stuck");
    std::vector<std::shared_ptr<Outcome>> logos;
    for (int i = 0; i < kManyFiles; ++i) {
        std::string name = "logo" + std::to_string(i) + ".png";
        logos.push_back(get(client, s_files->url("/" + name), "HttpRequestTag_DownloadPackLogo_" + name));
    }
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            for (auto& o : logos) {
                if (!o->done) return false;
            }
            return true;
        },
        20));
    for (int i = 0; i < kManyFiles; ++i) {
        std::string name = "logo" + std::to_string(i) + ".png";
        EXPECT_TRUE(logos[i]->succeeded) << name << ": " << logos[i]->error;
        EXPECT_EQ(logos[i]->tag, "HttpRequestTag_DownloadPackLogo_" + name);
        EXPECT_EQ(logos[i]->body, randomBytes(1000 + i * 777, i + 2)) << name;
    }
    // The stuck request is still open and is the one left in the pending count. The client is then
    // destroyed with it in flight.
    EXPECT_FALSE(stuck->done);
    EXPECT_EQ(client.getPendingCount(), 1u);
}

// Four transfers that hang hold every slot: a fifth request waits for one of
// them to end instead of opening a fifth connection.
TEST_F(HttpClientTest, AtMostFourTransfersRunAtOnceAndTheRestWait) {
    HttpClient client;
    // Short enough for the silent transfers to give up their slots during the test, yet longer
    // than the half second in which the fifth is watched waiting.
    client.setTotalTimeout(1.0);
    std::vector<std::shared_ptr<Outcome>> stuck;
    for (int i = 0; i < 4; ++i) stuck.push_back(get(client, s_silent->url("/" + std::to_string(i))));
    auto waiting = get(client, s_files->url("/logo0.png"));
    // Two different counts: transfers that occupy a slot, four here, and requests not yet
    // delivered, which include the waiting fifth.
    EXPECT_EQ(client.getTransferCount(), HttpClient::kMaxTransfers);
    EXPECT_EQ(client.getPendingCount(), 5u);
    // The condition is never true, so this pumps the queue for the full half second.
    pumpMainQueueUntil([] { return false; }, 0.5);
    EXPECT_FALSE(waiting->done) << "the fifth transfer started beside four running ones";
    ASSERT_TRUE(waitFor(waiting));
    EXPECT_TRUE(waiting->succeeded) << waiting->error;
    // The fifth took the slot of one that timed out; the other three time
    // out on their own clocks, which a loaded machine spreads apart.
    EXPECT_TRUE(std::any_of(stuck.begin(), stuck.end(), [](auto& o) { return o->done; }))
        << "the fifth transfer ended before any of the four it waited for";
    for (auto& o : stuck) {
        ASSERT_TRUE(waitFor(o));
        EXPECT_FALSE(o->succeeded);
    }
    EXPECT_EQ(client.getTransferCount(), 0u);
    // A request may ask for a lower body limit than the client's, never a higher one.
    client.setMaxBodySize(kCap);
    // The smaller of the two limits applies. 65535 is below the client's 65536 and is used; 65636
    // is above it, so 65536 holds. The file's 65537 bytes are too many for both, and the number in
    // the error shows which limit was taken.
    for (size_t limit : {kCap - 1, kCap + 100}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(s_files->url("/over-cap.bin"));
        request->setMaxBodySize(limit);
        auto o = std::make_shared<Outcome>();
        // The callback holds its own share of the Outcome, so the Outcome stays alive however late
        // the callback runs.
        request->setResponseCallback([o](HttpClient*, HttpResponse* response) {
            o->done = true;
            o->error = response->getErrorBuffer();
        });
        client.send(request);
        ASSERT_TRUE(waitFor(o));
        EXPECT_NE(o->error.find("body larger than " + std::to_string(std::min(limit, kCap)) + " bytes"),
                  std::string::npos)
            << o->error;
    }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersFailsWithinTheTimeOut) {
    HttpClient client;
    client.setTotalTimeout(1.0);
    auto start = std::chrono::steady_clock::now();
    auto o = get(client, s_silent->url("/tintaro_coralwisp/live/ServerPacksInfo.plist"));
    ASSERT_TRUE(waitFor(o, 20));
    double took = secondsSince(start);
    EXPECT_FALSE(o->succeeded);
    EXPECT_EQ(o->code, 0);
    EXPECT_NE(o->error.find("timed out"), std::string::npos) << o->error;
    // The lower bound shows that the time-out ended the request and not some earlier error; 0.9
    // leaves a little room below the second that was set. The upper bound is generous for a slow
    // machine but well under the default of 30 s.
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 10.0) << "the total time-out bounds the wait";
}

TEST_F(HttpClientTest, BodiesLargerThanTheLimitFail) {
    // Declared before the client, so the client is destroyed first, while its servers are still
    // running.
    ServerProcess endless(tintest::stubbornServerArgs({"endless"}));
    ServerProcess huge(tintest::stubbornServerArgs({"huge-length"}));
    struct Case {
        std::string url;
        bool succeeds;
    };
    // The limit itself is allowed, and one byte more is not. The endless server announces no
    // length, so its body can only be stopped by counting what arrives.
    const Case cases[] = {
        {s_files->url("/at-cap.bin"), true},
        {s_files->url("/over-cap.bin"), false},
        {endless.url("/"), false},  // no length given, never ends
        {huge.url("/"), false},     // announces 1 GB
    };
    HttpClient client;
    client.setMaxBodySize(kCap);
    EXPECT_EQ(client.getMaxBodySize(), kCap);
    for (const Case& c : cases) {
        auto o = get(client, c.url);
        ASSERT_TRUE(waitFor(o, 20)) << c.url;
        EXPECT_EQ(o->succeeded, c.succeeds) << c.url << ": " << o->error;
        // Checked for the failures too: a rejected transfer must not hand over more than the limit
        // either.
        EXPECT_LE(o->body.size(), kCap) << c.url;
        if (c.succeeds) {
            EXPECT_EQ(o->body.size(), kCap);
        } else {
            EXPECT_NE(o->error.find("body larger than 65536 bytes"), std::string::npos) << o->error;
        }
    }
}

TEST_F(HttpClientTest, DestroyingTheClientDoesNotWaitForTransfersInFlight) {
    // Held by pointer so that the moment of destruction can be chosen and timed.
    auto client = std::make_unique<HttpClient>();  // default time-outs: 10 s connect, 30 s total
    EXPECT_EQ(client->getTotalTimeout(), HttpClient::kDefaultTotalTimeout);
    auto a = get(*client, s_silent->url("/a"));
    auto b = get(*client, s_silent->url("/b"));
    pumpMainQueueUntil([] { return false; }, 0.3);  // both connected and waiting
    auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(secondsSince(start), 2.0);
    // Runs anything queued around the destruction; the callbacks must stay silent even now.
    tin::MainQueue::getInstance()->drain();
    EXPECT_FALSE(a->done) << "a destroyed client delivers nothing";
    EXPECT_FALSE(b->done);
}

TEST_F(HttpClientTest, ProcessExitDoesNotWaitForTransfersInFlight) {
    std::string out = s_folder + "probe.out";
    // Exit can't be tried inside the test process, so a separate program does it and its output
    // goes to a file. The quotes keep the shell from splitting the paths and the URL.
    std::string command =
        std::string("'") + TIN_HTTP_EXIT_PROBE + "' '" + s_silent->url("/") + "' > '" + out + "'";
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    double took = secondsSince(start);
    // WEXITSTATUS has a meaning only for a process that exited normally, so this has to hold
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string printed = tin::FileUtils::getInstance()->getStringFromFile(out);
    EXPECT_EQ(printed, "leaving\n");
    EXPECT_LT(took, 5.0) << "exit took as long as a time-out";
}

TEST_F(HttpClientTest, HttpsVerifiesTheServerCertificate) {
    std::string cert, key;
    if (!tintest::makeCertificate(s_folder, &cert, &key))
        GTEST_SKIP() << "openssl is needed to make a certificate";
    ServerProcess tls(tintest::stubbornServerArgs({"tls", cert, key}));
    std::string url = "https://127.0.0.1:" + std::to_string(tls.port()) + "/";
    // The server is sound: a client that trusts its certificate reads the body.
    std::string trusting =
        "python3 -c \"import ssl, sys, urllib.request; "
        "c = ssl.create_default_context(cafile='" +
        cert + "'); sys.exit(urllib.request.urlopen('" + url + "', context=c).read() != b'secret')\"";
    // Python's sys.exit gets the result of "body is not secret": false exits with 0, true with 1.
    // Passing here rules out a broken server as the reason for the client's failure below.
    ASSERT_EQ(std::system(trusting.c_str()), 0);
    // We do not trust a self-signed certificate.
    HttpClient client;
    auto o = get(client, url);
    ASSERT_TRUE(waitFor(o));
    EXPECT_FALSE(o->succeeded);
    EXPECT_EQ(o->body, "");
    // The error has to name the certificate; a refused connection or a time-out would otherwise
    // pass as a successful check.
    EXPECT_NE(o->error.find("certificate"), std::string::npos) << o->error;
}

TEST_F(HttpClientTest, TheUserAgentIsASettingOfTheClient) {
    ServerProcess echo(tintest::stubbornServerArgs({"echo-agent"}));
    const std::string url = echo.url("/");
    HttpClient client;
    const struct {
        const char* set;  // nullptr: leave the client as it is
        const char* sent;
    } cases[] = {{nullptr, HttpClient::kDefaultUserAgent},
                 {"TintaroTest/2.1", "TintaroTest/2.1"},
                 {"", HttpClient::kDefaultUserAgent}};
    // The order matters. The empty name comes after a custom one, so it must bring back the
    // default and not just leave the last setting in place.
    for (const auto& c : cases) {
        if (c.set) client.setUserAgent(c.set);
        EXPECT_EQ(client.getUserAgent(), c.sent);
        auto o = get(client, url);
        ASSERT_TRUE(waitFor(o));
        EXPECT_TRUE(o->succeeded) << o->error;
        EXPECT_EQ(o->body, c.sent);
    }
}

// A transport that finishes each job at once, on a thread of its own, with
// the body naming what it was given: what a browser or other back end sees.
class RecordingTransport : public tin::HttpTransport {
public:
    explicit RecordingTransport(Done done) : m_done(std::move(done)) {}
    // The threads use m_done through this, so they have to end before the members are destroyed.
    ~RecordingTransport() override {
        for (std::thread& t : m_threads) t.join();
    }
    void add(tin::HttpJob job) override {
        // The job is captured by copy, because the parameter is gone once add returns while the
        // thread may still be reading it.
        m_threads.emplace_back([this, job] {
            tin::HttpResult result;
            result.id = job.id;
            result.succeeded = job.url != "http://fail/";
            result.code = result.succeeded ? 200 : 0;
            result.error = result.succeeded ? "" : "refused";
            // Joins the job's settings with "|", so that one comparison shows whether each of them
            // arrived.
            std::string body = job.url + "|" + job.userAgent + "|" + std::to_string(job.connectTimeoutMs) +
                               "|" + std::to_string(job.totalTimeoutMs) + "|" +
                               std::to_string(job.maxBodySize) + "|" +
                               (job.headers.empty() ? "" : job.headers[0]);
            result.body.assign(body.begin(), body.end());
            // Called on the job's thread, perhaps before add has returned and perhaps by two jobs
            // at once, so the receiver has to cope with both.
            m_done(std::move(result));
        });
    }

private:
    Done m_done;
    std::vector<std::thread> m_threads;
};

TEST_F(HttpClientTest, AnotherTransportCarriesTheJobsAndTheClientDeliversOnTheMainLoop) {
    int made = 0;
    tin::HttpTransportFactory factory = [&made](tin::HttpTransport::Done done) {
        ++made;
        return std::make_unique<RecordingTransport>(std::move(done));
    };
    HttpClient::setTransportFactory(factory);
    auto installed = std::make_unique<HttpClient>();  // made through the installed factory
    // Takes the factory out again so that later clients do not get it. The client made above keeps
    // its transport, as the loop below shows by using it.
    HttpClient::setTransportFactory(nullptr);
    EXPECT_EQ(made, 1);
    // A factory given to the constructor is used without being installed for other clients.
    HttpClient direct(factory);
    EXPECT_EQ(made, 2);

    for (HttpClient* client : {installed.get(), &direct}) {
        client->setUserAgent("Agent/1");
        // Seconds here, milliseconds in the job: 2.5 becomes 2500, and 7 becomes 7000.
        client->setConnectTimeout(2.5);
        client->setTotalTimeout(7);
        client->setMaxBodySize(1000);
        HttpRequest* request = HttpRequest::create();
        request->setHeaders({"Accept: text/plain"});
        auto ok = std::make_shared<Outcome>();
        request->setUrl("http://example.invalid/a");
        request->setResponseCallback([ok](HttpClient* c, HttpResponse* response) {
            ok->done = true;
            ok->client = c;
            ok->succeeded = response->isSucceed();
            ok->body = response->getResponseDataString();
            ok->thread = std::this_thread::get_id();
        });
        client->send(request);
        auto failed = get(*client, "http://fail/");
        ASSERT_TRUE(waitFor(ok));
        ASSERT_TRUE(waitFor(failed));
        EXPECT_EQ(ok->client, client);
        EXPECT_TRUE(ok->succeeded);
        // The transport finished on a thread of its own, yet the callback ran on the one that
        // drains the queue.
        EXPECT_EQ(ok->thread, std::this_thread::get_id());
        EXPECT_EQ(ok->body, "http://example.invalid/a|Agent/1|2500|7000|1000|Accept: text/plain");
        EXPECT_FALSE(failed->succeeded);
        EXPECT_EQ(failed->error, "refused");
        EXPECT_EQ(client->getPendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, AClientWithoutATransportFailsEveryRequest) {
    // The factory returns an empty pointer, so the client has nothing to pass a job to. The
    // request must still reach its callback, once and through the queue, instead of staying
    // pending for good.
    HttpClient client([](tin::HttpTransport::Done) { return std::unique_ptr<tin::HttpTransport>(); });
    // This file exists and is served, so the failure can't be blamed on the address.
    auto o = get(client, s_files->url("/catalog.plist"));
    ASSERT_TRUE(waitFor(o));
    EXPECT_EQ(o->calls, 1);
    EXPECT_FALSE(o->succeeded);
    EXPECT_EQ(o->error, "no HTTP transport");
}

}  // namespace
