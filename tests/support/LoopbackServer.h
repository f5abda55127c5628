#pragma once
// A small HTTP server on 127.0.0.1 for tests of network code; it never leaves the machine.
//
//   test::LoopbackServer server;                        // listening on an ephemeral port
//   server.Serve("/config.json", R"({"v":"2"})", 200, "application/json");
//   server.ServeDirectory("/bundles", tempDir);         // GET /bundles/a.bundle -> tempDir/a.bundle
//   auto request = engine::HttpRequest::Get(server.Url("/config.json?token=x"));
//   ...
//   EXPECT_EQ(server.Hits("/config.json"), 1);          // counted by path, query left out
//
// Routes can be added, replaced and removed while it runs; each is matched by its exact path
// (the query is ignored) and answers GET, HEAD and POST alike. An unknown path answers 404 with
// the body "not found". The server runs on its own threads from construction until Stop() or
// the destructor; after Stop() the port refuses connections, which tests use as "server down".
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class LoopbackServer {
public:
    // What a route received, for checks on the server side.
    struct Received {
        std::string method;
        std::string target;                          // path and query as sent
        std::string body;                            // raw request body
        std::multimap<std::string, std::string> params;   // query and form fields, decoded
        std::map<std::string, std::string> headers;  // names in lower case
    };

    // Throws std::runtime_error when no port can be bound.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" followed by path (which should start with "/").
    std::string Url(std::string_view path = "/") const;

    // Answers path with this body and status.
    void Serve(const std::string& path, std::string body, int status = 200,
               std::string contentType = "application/octet-stream");
    // Answers every path under prefix with the file of the same relative name under dir,
    // 404 when there is none; ".." never leaves dir.
    void ServeDirectory(const std::string& prefix, const std::filesystem::path& dir);
    // Answers path with a redirect to location (absolute URL, or a path on this server).
    void Redirect(const std::string& path, std::string location, int status = 302);
    // Answers path with its decoded query and form fields, one "name=value\n" line each,
    // sorted by name.
    void Echo(const std::string& path);
    // Path answers 404 again.
    void Remove(const std::string& path);

    // Holds every answer for path (empty path: every path) this long before it is sent.
    // Stop() cuts a delay short.
    void SetDelay(const std::string& path, std::chrono::milliseconds delay);

    // Requests that reached path, answered or not (404s count too).
    int Hits(const std::string& path) const;
    std::vector<Received> Requests(const std::string& path) const;
    void ResetHits();

    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace test
