/*
 * Runs HttpRequest against a loopback server inside the test process, and against local files, and
 * checks what a finished request reports. Each test sets up the paths it needs, starts a request,
 * waits for it and then reads the outcome. Two kinds of failure are kept apart: an answer with an
 * error status is an HTTP error with a code and body, while a transfer that fails, times out, is
 * aborted or is refused is a network error with a message. The server's record of hits shows what
 * was really sent.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/net/HttpRequest.h"

using engine::HttpRequest;

namespace {

// Generous: only a broken request waits this long.
constexpr double kWait = 30.0;

// The bytes follow a fixed pattern, 7, 138, 13 and so on. 131 is odd, so each run of 256 bytes
// holds every byte value once, and a transfer that stops at NUL or alters high bytes can't pass.
std::string Binary(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
    return bytes;
}

std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A fresh folder per test, removed afterwards.
struct TempDir {
    // Must be built while a test is running, since the folder takes the test's name;
    // current_test_info is null otherwise. The process id keeps test processes that run at the
    // same time apart.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("coinpusher_net_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

class HttpRequestTest : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failed
    // wait the caller still gets the request and goes on.
    std::shared_ptr<HttpRequest> Fetch(const std::string& path) {
        auto request = HttpRequest::Get(server.Url(path));
        EXPECT_TRUE(request->Wait(kWait)) << path;
        return request;
    }

    // GoogleTest builds a new fixture for each test, so paths and hit counts start empty.
    test::LoopbackServer server;
};

TEST_F(HttpRequestTest, GetDeliversTheBodyByteForByte) {
    const std::string body = Binary(70000);  // holds NULs and high bytes
    server.Serve("/data.bin", body);
    auto request = Fetch("/data.bin?token=abc");

    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->Bytes(), AsBytes(body));
    EXPECT_EQ(request->Text(), body);
    EXPECT_EQ(request->DownloadedBytes(), body.size());
    ASSERT_EQ(server.Hits("/data.bin"), 1);
    // The server finds the path without its query, yet the recorded target still carries it.
    EXPECT_EQ(server.Requests("/data.bin")[0].target, "/data.bin?token=abc");
}

TEST_F(HttpRequestTest, StatusCodesAreReportedNotTurnedIntoTransportErrors) {
    struct Case {
        int status;
        std::string body;
        bool httpError;
    };
    // Codes on both sides of the line: 2xx and 304 are no errors, 4xx and 5xx are. The body is
    // expected in either case, so a caller can read the server's explanation.
    const std::vector<Case> cases = {
        {201, "made", false}, {204, "", false},         {206, "part", false}, {304, "", false},
        {404, "missing", true}, {410, "gone", true}, {500, "boom", true},
    };
    for (const auto& c : cases) {
        const std::string path = "/status" + std::to_string(c.status);
        server.Serve(path, c.body, c.status, "text/plain");
        auto request = Fetch(path);
        SCOPED_TRACE(path);
        EXPECT_EQ(request->ResponseCode(), c.status);
        EXPECT_EQ(request->Error(), "");
        EXPECT_FALSE(request->IsNetworkError());
        EXPECT_EQ(request->IsHttpError(), c.httpError);
        EXPECT_EQ(request->Text(), c.body);
    }
}

TEST_F(HttpRequestTest, UnknownPathIs404WithTheServersBody) {
    auto request = Fetch("/nothing-here");
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_TRUE(request->IsHttpError());
    EXPECT_EQ(request->Text(), "not found");
}

TEST_F(HttpRequestTest, ConnectionRefusedIsANetworkError) {
    // Taken while the server is up; after Stop nothing listens on that port, so the connection is
    // refused.
    const std::string url = server.Url("/gone");
    server.Stop();
    auto request = HttpRequest::Get(url);
    ASSERT_TRUE(request->Wait(kWait));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_NE(request->Error(), "");
    // No answer arrived, so there is no status to report and 0 stands for that.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_TRUE(request->Bytes().empty());
}

TEST_F(HttpRequestTest, TimeoutEndsARequestTheServerSitsOn) {
    server.Serve("/slow", "late");
    server.SetDelay("/slow", std::chrono::seconds(60));
    // The limit of 0.3 seconds is far below the server's 60, and kWait is below it too, so a
    // finished wait can't come from the late answer.
    auto request = HttpRequest::Get(server.Url("/slow"), 0.3);
    ASSERT_TRUE(request->Wait(kWait));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Text().empty());
}

TEST_F(HttpRequestTest, AnAnswerOverItsCapEndsAsANetworkError) {
    server.Serve("/big", Binary(3 << 20));
    // The body is 3 << 20 = 3145728 bytes and the cap 1 << 20 = 1048576, the number the message
    // must name. The 0 before it is the timeout, which here doesn't cut the transfer short.
    auto capped = HttpRequest::Get(server.Url("/big"), 0, 1 << 20);
    ASSERT_TRUE(capped->Wait(kWait));
    EXPECT_TRUE(capped->IsNetworkError());
    EXPECT_NE(capped->Error().find("larger than 1048576 bytes"), std::string::npos) << capped->Error();
    // Nothing of the part received before the cap is handed out, so a caller can't take it for a
    // whole body.
    EXPECT_TRUE(capped->Bytes().empty());
    // The default cap is well above it, and 0 means none.
    EXPECT_EQ(Fetch("/big")->Bytes().size(), 3u << 20);
    auto uncapped = HttpRequest::Get(server.Url("/big"), 0, 0);
    ASSERT_TRUE(uncapped->Wait(kWait));
    EXPECT_EQ(uncapped->Bytes().size(), 3u << 20);
}

TEST_F(HttpRequestTest, ProgressClimbsToOne) {
    const std::string body = Binary(4 << 20);
    server.Serve("/big", body);
    auto request = HttpRequest::Get(server.Url("/big"));
    std::vector<float> seen;
    while (!request->Wait(0.001)) seen.push_back(request->DownloadProgress());
    // Read once more after the wait succeeds: the loop stores values from unfinished moments only,
    // and may store none if the transfer is quick.
    seen.push_back(request->DownloadProgress());

    ASSERT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(seen.back(), 1.0f);
    for (size_t i = 0; i < seen.size(); ++i) {
        // The length is known, so "unknown" (-1) never shows, and progress never goes back.
        EXPECT_GE(seen[i], 0.0f) << i;
        EXPECT_LE(seen[i], 1.0f) << i;
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]) << i;
        }
    }
    EXPECT_EQ(request->DownloadedBytes(), body.size());
}

TEST_F(HttpRequestTest, AbortEndsAtOnceAndLeavesTheWorkerUsable) {
    server.Serve("/stuck", "never read");
    server.SetDelay("/stuck", std::chrono::seconds(60));
    auto request = HttpRequest::Get(server.Url("/stuck"));
    request->Abort();

    // No Wait comes before this, so Abort itself must complete the request and not leave that to
    // the worker.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_TRUE(request->Bytes().empty());

    server.Serve("/after", "still works");
    // The stuck answer is still 60 seconds away, so this finishes in time only if the aborted
    // transfer no longer holds up new ones.
    auto next = Fetch("/after");
    EXPECT_EQ(next->Text(), "still works");
    EXPECT_EQ(request->Error(), "aborted");  // a late finish does not overwrite the abort
}

TEST_F(HttpRequestTest, AbortAfterDoneKeepsTheOutcome) {
    server.Serve("/done", "kept");
    auto request = Fetch("/done");
    // Abort after the end is a no-op: code, error and body stay as they were.
    request->Abort();
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "kept");
}

TEST_F(HttpRequestTest, PostFormFieldsArriveDecodedAndInOrder) {
    server.Echo("/api/post");
    // The values hold what form encoding must escape: a newline, spaces, &, =, +, % and multi-byte
    // UTF-8. An unescaped & or = would split a field, and a bare + would come back as a space.
    const HttpRequest::Fields fields = {
        {"api_option", "paste"},
        {"api_paste_code", "line one\nline two & more = 1+1 100%"},
        {"unicode", "M\xC3\xBCnze \xE2\x82\xAC"},
        {"empty", ""},
    };
    auto request = HttpRequest::PostForm(server.Url("/api/post"), fields);
    ASSERT_TRUE(request->Wait(kWait));
    ASSERT_EQ(request->ResponseCode(), 200) << request->Error();

    ASSERT_EQ(server.Hits("/api/post"), 1);
    const auto received = server.Requests("/api/post")[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.headers.at("content-type"), "application/x-www-form-urlencoded");
    std::string expectedEcho;
    // A multimap sorts by name, so this comparison, and the echo built from it, puts "empty"
    // before "unicode". It proves the content but says nothing about the order sent.
    std::multimap<std::string, std::string> expected(fields.begin(), fields.end());
    EXPECT_EQ(received.params, expected);
    for (const auto& [name, value] : expected) expectedEcho += name + "=" + value + "\n";
    EXPECT_EQ(request->Text(), expectedEcho);

    // The order on the wire is the caller's.
    std::vector<std::string> names;
    std::stringstream wire(received.body);
    // Splits the raw body at & and keeps what stands before the =. Separators inside values are
    // escaped, so four fields give exactly four names.
    for (std::string pair; std::getline(wire, pair, '&');) names.push_back(pair.substr(0, pair.find('=')));
    EXPECT_EQ(names, (std::vector<std::string>{"api_option", "api_paste_code", "unicode", "empty"}));
}

TEST_F(HttpRequestTest, RedirectsAreFollowedUpToALimit) {
    server.Serve("/target", "arrived");
    server.Redirect("/hop1", "/target");
    // An absolute target with another status, while /hop1 uses a relative one; both forms must
    // work within one chain of two redirects.
    server.Redirect("/hop2", server.Url("/hop1"), 301);
    auto followed = Fetch("/hop2");
    EXPECT_EQ(followed->ResponseCode(), 200);
    EXPECT_EQ(followed->Text(), "arrived");

    // Not a true circle but a chain from /loop0 to /loop8, so each step has its own hit count.
    // /loop0 to /loop5 make six requests; the redirect to /loop6 would be the sixth and is not
    // followed.
    for (int i = 0; i < 8; ++i) server.Redirect("/loop" + std::to_string(i), "/loop" + std::to_string(i + 1));
    auto looping = Fetch("/loop0");
    EXPECT_TRUE(looping->IsNetworkError());
    EXPECT_EQ(server.Hits("/loop6"), 0);  // the first request and 5 redirects, no more
    EXPECT_EQ(server.Hits("/loop5"), 1);
}

TEST_F(HttpRequestTest, ARedirectToALocalFileIsRefused) {
    TempDir temp;
    const auto file = temp.path / "secret.txt";
    // The file really exists and has content, so an empty text comes from the refusal and not from
    // a missing file.
    std::ofstream(file) << "private";
    server.Redirect("/sneaky", HttpRequest::FileUrl(file));
    auto request = Fetch("/sneaky");
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_TRUE(request->Text().empty());
}

TEST_F(HttpRequestTest, ManyRequestsAtOnceKeepTheirOwnBodies) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 24; ++i) {
        // Each body has its own letter and length, from 1000 bytes of 'a' to 1000 + 23 * 997 =
        // 23931 of 'x', so a mix-up between transfers shows in either.
        server.Serve("/r" + std::to_string(i), std::string(1000 + i * 997, static_cast<char>('a' + i)));
        requests.push_back(HttpRequest::Get(server.Url("/r" + std::to_string(i))));
    }
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(requests[i]->Wait(kWait)) << i;
        EXPECT_EQ(requests[i]->Text(), std::string(1000 + i * 997, static_cast<char>('a' + i))) << i;
    }
}

TEST(HttpRequestScheme, DisallowedSchemesFailAtOnceWithoutATransfer) {
    test::LoopbackServer server;
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
    // Besides foreign schemes, the list holds addresses with no scheme, one starting with // and
    // one with a leading space. None may be repaired into a usable URL.
    const std::vector<std::string> urls = {
        "ftp://" + hostPort + "/x", "javascript:alert(1)", "gopher://" + hostPort + "/x",
        "data:text/plain,hello", hostPort + "/x", "localhost:" + std::to_string(server.Port()) + "/x",
        "", "//" + hostPort + "/x", " http://" + hostPort + "/x",
    };
    for (const auto& url : urls) {
        auto request = HttpRequest::Get(url);
        SCOPED_TRACE(url);
        // Checked without a Wait: the refusal is decided inside Get.
        EXPECT_TRUE(request->IsDone());
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_NE(request->Error().find("URL refused"), std::string::npos) << request->Error();
        EXPECT_EQ(request->ResponseCode(), 0);
    }
    auto post = HttpRequest::PostForm("ftp://" + hostPort + "/x", {{"a", "b"}});
    EXPECT_TRUE(post->IsDone());
    EXPECT_NE(post->Error().find("\"ftp\""), std::string::npos) << post->Error();
    // Several of the URLs name the server's real port, so a request sent in spite of the refusal
    // would be counted here.
    EXPECT_EQ(server.Hits("/x"), 0);
}

TEST(HttpRequestScheme, SchemeCaseDoesNotMatter) {
    test::LoopbackServer server;
    server.Serve("/x", "ok");
    std::string url = server.Url("/x");
    // Replaces the four letters of "http" and leaves the rest of the URL alone.
    url.replace(0, 4, "HTTP");
    auto request = HttpRequest::Get(url);
    ASSERT_TRUE(request->Wait(kWait));
    EXPECT_EQ(request->Text(), "ok");
}

class HttpRequestFile : public ::testing::Test {
protected:
    TempDir temp;
    // A reference into temp, which must stay declared first: members are built in the order of
    // declaration.
    const std::filesystem::path& dir = temp.path;
};

TEST_F(HttpRequestFile, FileUrlReadsALocalFile) {
    const std::string body = Binary(5000);
    const auto file = dir / "room 1 #a%.bundle";  // characters a URL must escape
    std::ofstream(file, std::ios::binary) << body;
    auto request = HttpRequest::Get(HttpRequest::FileUrl(file));
    ASSERT_TRUE(request->Wait(kWait));
    EXPECT_EQ(request->Error(), "");
    // A file has no HTTP status, yet a successful read reports 200, so callers can test both kinds
    // of source alike.
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Bytes(), AsBytes(body));
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(HttpRequestFile, MissingFileIsAnErrorWithoutCode) {
    auto request = HttpRequest::Get(HttpRequest::FileUrl(dir / "absent.bundle"));
    ASSERT_TRUE(request->Wait(kWait));
    // Unlike a web 404, a missing file is a network error with code 0, so IsHttpError is not the
    // check to use for it.
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_TRUE(request->Bytes().empty());
}

}  // namespace
