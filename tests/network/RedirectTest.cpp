// Redirects are followed only within the origin a request was sent to: the
// content server may move a file on its own host, never send the game to
// another host or from https down to plain http. Real servers on 127.0.0.1.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/network/curl/UrlOrigin.h"
#include "network/NetworkTestSupport.h"
#include "support/TempFolder.h"

namespace {

using tintest::get;
using tintest::ServerProcess;
using tintest::waitFor;

// Percent-encodes everything except letters, digits and / . : - so that a whole address fits in
// one query value. The ? = and & of a nested hop are encoded too, or they would be read as part of
// the outer query: "/hop?status=302" becomes "/hop%3Fstatus%3D302". A % turns into %25, so each
// nesting adds one layer for one server to peel off.
std::string escaped(const std::string& url) {
    std::string out;
    // Unsigned, because std::isalnum is undefined for negative values and a negative char would
    // print more than two hex digits.
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == ':' || c == '-') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// /hop on `server` answering with a redirect to `to`.
std::string hop(const std::string& base, const std::string& to, int status = 302) {
    // `base` must end in "/". Passing just "/" gives a relative address, which can serve as the
    // target of another hop.
    return base + "hop?status=" + std::to_string(status) + "&to=" + escaped(to);
}

// Both server processes are shared by the whole suite, so their request counts carry over from one
// test to the next.
class RedirectTest : public ::testing::Test {
protected:
    // The proxy exceptions are set before a client exists, so a proxy configured in the
    // environment does not take the local requests.
    static void SetUpTestSuite() {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        s_home = new ServerProcess(tintest::stubbornServerArgs({"plain"}));
        s_elsewhere = new ServerProcess(tintest::stubbornServerArgs({"plain"}));
    }
    static void TearDownTestSuite() {
        delete s_home;
        delete s_elsewhere;
    }
    // Waiting for an answer drains only the main queue, so the autorelease pool is emptied here
    // after each test.
    void TearDown() override { tin::AutoreleasePool::getInstance()->clear(); }

    // How many requests (other than /count) a server has answered.
    static std::string answered(const ServerProcess& server) {
        // Uses a client of its own, apart from the one under test. On a timeout the text returned
        // is not a number, so it cannot pass for a count.
        tin::HttpClient client;
        auto o = get(client, server.url("/count"));
        return waitFor(o) ? o->body : "no answer";
    }

    // Static because gtest builds a new fixture object for each test.
    static ServerProcess* s_home;
    static ServerProcess* s_elsewhere;
};

ServerProcess* RedirectTest::s_home = nullptr;
ServerProcess* RedirectTest::s_elsewhere = nullptr;

TEST_F(RedirectTest, RedirectsOnTheSameServerAreFollowed) {
    const std::string base = s_home->url("/");
    struct Case {
        std::string url;
        const char* why;
    };
    // Relative targets resolve against /hop, so "logo.png" and "/logo.png" name the same file. In
    // the two-hop case the server answers 303 first, then 308.
    const Case cases[] = {
        {hop(base, base + "logo.png"), "absolute, 302"},
        {hop(base, "/logo.png", 301), "relative, 301"},
        {hop(base, "logo.png", 307), "307"},
        {hop(base, hop("/", "/logo.png", 308), 303), "two hops"},
        {hop(base, "http://127.0.0.1:" + std::to_string(s_home->port()) + "/x"), "port written out"},
    };
    tin::HttpClient client;
    for (const Case& c : cases) {
        auto o = get(client, c.url);
        ASSERT_TRUE(waitFor(o)) << c.why;
        EXPECT_TRUE(o->succeeded) << c.why << ": " << o->error;
        EXPECT_EQ(o->code, 200) << c.why;
        EXPECT_EQ(o->body, "secret") << c.why;
        EXPECT_EQ(o->url, c.url) << "the request keeps its own address";
    }
}

TEST_F(RedirectTest, RedirectsToAnotherHostOrPortFailAndNothingIsAskedThere) {
    const std::string base = s_home->url("/");
    const std::string port = std::to_string(s_home->port());
    const std::string cases[] = {
        s_elsewhere->url("/logo.png"),             // another server (port) on the same machine
        "http://localhost:" + port + "/logo.png",  // the same server under another name
        "http://127.0.0.2:" + port + "/logo.png",
        "https://127.0.0.1:" + port + "/logo.png",                                   // another scheme
        "http://127.0.0.1:" + port + "@" + s_elsewhere->url("/logo.png").substr(7),  // user-info trick
        "ftp://127.0.0.1/logo.png",
    };
    tin::HttpClient client;
    for (const std::string& target : cases) {
        auto o = get(client, hop(base, target));
        ASSERT_TRUE(waitFor(o)) << target;
        EXPECT_FALSE(o->succeeded) << target;
        // The status is the redirect's own, which shows that the request ended at the hop and not
        // at its target.
        EXPECT_EQ(o->code, 302) << target;
        EXPECT_EQ(o->body, "") << target;
        EXPECT_NE(o->error.find("refused"), std::string::npos) << target << ": " << o->error;
    }
    // Zero can be expected outright because no other test points at this server.
    EXPECT_EQ(answered(*s_elsewhere), "0");
}

TEST_F(RedirectTest, ALoopEndsAfterFiveRedirects) {
    tin::HttpClient client;
    std::string url = s_home->url("/logo.png");
    // Each pass wraps the previous address in one more hop, so the chain is finite and would reach
    // the file if the limit were higher.
    for (int i = 0; i < 6; ++i) url = hop("/", url);  // six hops, then the file
    // substr(1) drops the leading slash, since the server address already ends in one.
    auto o = get(client, s_home->url("/") + url.substr(1));
    ASSERT_TRUE(waitFor(o));
    EXPECT_FALSE(o->succeeded);
    EXPECT_NE(o->error.find("more than 5 redirects"), std::string::npos) << o->error;
    url = s_home->url("/logo.png");
    for (int i = 0; i < 5; ++i) url = hop("/", url);  // five are followed
    o = get(client, s_home->url("/") + url.substr(1));
    ASSERT_TRUE(waitFor(o));
    EXPECT_TRUE(o->succeeded) << o->error;
}

TEST_F(RedirectTest, HttpsIsNeverRedirectedToPlainHttp) {
    // Declared before the server and the client, so it is destroyed after both of them.
    tin::test::TempFolder folder("tin-redirect");
    std::string cert, key;
    if (!tintest::makeCertificate(folder.path() + "/", &cert, &key))
        GTEST_SKIP() << "openssl is needed to make a certificate";
    ServerProcess tls(tintest::stubbornServerArgs({"tls", cert, key}));
    const std::string base = "https://127.0.0.1:" + std::to_string(tls.port()) + "/";
    tin::HttpClient client;
    client.setCaFile(cert);  // this client trusts the test's certificate
    // Shows that the certificate and redirects over https work, so the failures below come from
    // the change of scheme.
    auto same = get(client, hop(base, "/logo.png"));
    ASSERT_TRUE(waitFor(same));
    EXPECT_TRUE(same->succeeded) << "https to https on the same server: " << same->error;
    // Earlier tests may already have used this server, so the count is compared with its value
    // here instead of with zero.
    const std::string before = answered(*s_home);
    // Same host and port as the https server; only the scheme differs.
    const std::string plain = "http://127.0.0.1:" + std::to_string(tls.port()) + "/logo.png";
    for (const std::string& target : {plain, s_home->url("/logo.png")}) {
        auto down = get(client, hop(base, target));
        ASSERT_TRUE(waitFor(down)) << target;
        EXPECT_FALSE(down->succeeded) << target;
        EXPECT_NE(down->error.find("refused"), std::string::npos) << target << ": " << down->error;
    }
    EXPECT_EQ(answered(*s_home), before) << "the plain server was asked";
}

// Compares strings only, so it needs neither the fixture nor its servers.
TEST(UrlOriginTest, SchemeHostAndPortMustAllMatch) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The longer host that begins with h.example rules out a mere prefix comparison. Two empty
    // strings are equal and still not the same origin, just as text that is no address matches
    // nothing.
    const Case cases[] = {
        {"http://h.example/a", "http://h.example/b?x=1", true},
        {"http://h.example/a", "http://H.EXAMPLE/b", true},  // host names have no case
        {"HTTP://h.example/a", "http://h.example/b", true},
        {"http://h.example/a", "http://h.example:80/b", true},  // the scheme's own port
        {"https://h.example/a", "https://h.example:443/b", true},
        {"http://h.example/a", "http://h.example:8080/b", false},
        {"https://h.example/a", "http://h.example/a", false},
        {"http://h.example/a", "https://h.example/a", false},
        {"http://h.example/a", "http://other.example/a", false},
        {"http://h.example/a", "http://h.example.evil.example/a", false},
        {"http://h.example/a", "http://h.example@evil.example/a", false},
        {"http://[::1]:8000/a", "http://[::1]:8000/b", true},
        {"http://h.example/a", "not a url", false},
        {"", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tin::isSameOrigin(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
