/*
 * Answers HTTP requests from tables that a test may change while the server runs. Handle takes
 * both GET and POST: it records the request, sits out any delay, then tries the exact routes, the
 * directories and at last the 404. Handlers run on the server's threads and tests on their own, so
 * the tables, the records and the stopping flag share one mutex. The constructor binds and starts
 * the listening thread; Stop wakes delayed handlers and joins it.
 */
#include "LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test {

namespace {

struct Route {
    enum class Kind { Body, Redirect, Echo } kind = Kind::Body;
    // The content for Body, the target location for Redirect; Echo leaves it empty.
    std::string body;
    int status = 200;
    std::string contentType;
};

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    // The error_code overload makes a missing path answer false instead of throwing; a directory
    // answers false too.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    // Set once listening returns, so the constructor's wait also ends when listening fails at
    // once.
    std::atomic<bool> listenEnded{false};
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::map<std::string, Route> routes;
    // Tried in the order they were added; when one lacks the file, the search goes on to the next.
    std::vector<std::pair<std::string, std::filesystem::path>> directories;
    std::map<std::string, std::chrono::milliseconds> delays;
    std::map<std::string, std::vector<Received>> received;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Received r{req.method, req.target, req.body, {}, {}};
        for (const auto& [name, value] : req.params) r.params.emplace(name, value);
        // A header sent twice keeps its last value, whereas params keeps repeated names.
        for (const auto& [name, value] : req.headers) r.headers[Lower(name)] = value;

        std::unique_lock lock(mutex);
        // Recorded before the delay, so a test can see through Hits that a request has arrived
        // while its answer is still held.
        received[req.path].push_back(std::move(r));
        auto delay = delays.find(req.path);
        // A delay set for the path itself beats the general one. With 500 ms for "" and 0 ms for
        // "/a", "/a" is answered at once and other paths wait.
        if (delay == delays.end()) delay = delays.find("");
        if (delay != delays.end())
            stopSignal.wait_for(lock, delay->second, [this] { return stopping; });

        // Read the route after the delay, so a test may change it meanwhile.
        if (auto route = routes.find(req.path); route != routes.end()) {
            Answer(route->second, req, res);
            return;
        }
        for (const auto& [prefix, dir] : directories) {
            // The prefix must end at a slash: "/bundles" matches "/bundles/a", but not "/bundles"
            // alone or "/bundles2/a".
            if (req.path.size() <= prefix.size() || req.path.compare(0, prefix.size(), prefix) != 0 ||
                req.path[prefix.size()] != '/')
                continue;
            const std::filesystem::path relative = req.path.substr(prefix.size() + 1);
            // "/bundles//x" leaves "/x" as the relative part, and joining an absolute path to dir
            // would drop dir altogether.
            bool escapes = relative.has_root_directory();
            for (const auto& part : relative) escapes = escapes || part == "..";
            std::string content;
            if (!escapes && ReadFile(dir / relative, content)) {
                res.status = 200;
                res.set_content(content, "application/octet-stream");
                return;
            }
        }
        res.status = 404;
        res.set_content("not found", "text/plain");
    }

    // Called with the mutex held, since route refers to an entry in the map that Remove or Serve
    // could change.
    static void Answer(const Route& route, const httplib::Request& req, httplib::Response& res) {
        res.status = route.status;
        switch (route.kind) {
            case Route::Kind::Body:
                res.set_content(route.body, route.contentType);
                break;
            case Route::Kind::Redirect:
                res.set_header("Location", route.body);
                break;
            case Route::Kind::Echo: {
                std::string lines;
                for (const auto& [name, value] : req.params) lines += name + "=" + value + "\n";
                res.set_content(lines, "text/plain");
                break;
            }
        }
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    // The handlers and the thread keep this raw pointer; it stays valid because the destructor
    // joins the thread before impl_ is freed.
    Impl* impl = impl_.get();
    // One request per connection: no idle keep-alive threads to wait for at Stop().
    impl->server.set_keep_alive_max_count(1);
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
    impl->server.Get(".*", handler);
    impl->server.Post(".*", handler);
    // Binding happens here and not on the thread, so the port is known when the constructor
    // returns and a failure can throw before there is a thread to join.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) throw std::runtime_error("LoopbackServer: could not bind 127.0.0.1");
    impl->thread = std::thread([impl] {
        impl->server.listen_after_bind();
        impl->listenEnded = true;
    });
    // The socket already accepts connections; wait only so that Stop() cannot come too early.
    while (!impl->server.is_running() && !impl->listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() { Stop(); }

int LoopbackServer::Port() const { return impl_->port; }

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackServer::Serve(const std::string& path, std::string body, int status, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = Route{Route::Kind::Body, std::move(body), status, std::move(contentType)};
}

void LoopbackServer::ServeDirectory(const std::string& prefix, const std::filesystem::path& dir) {
    // "/bundles/" becomes "/bundles", and "/" becomes empty, which then covers every path that
    // begins with a slash.
    std::string trimmed = prefix;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    std::lock_guard lock(impl_->mutex);
    impl_->directories.emplace_back(trimmed, dir);
}

void LoopbackServer::Redirect(const std::string& path, std::string location, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = Route{Route::Kind::Redirect, std::move(location), status, {}};
}

void LoopbackServer::Echo(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = Route{Route::Kind::Echo, {}, 200, "text/plain"};
}

void LoopbackServer::Remove(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes.erase(path);
}

void LoopbackServer::SetDelay(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->delays[path] = delay;
}

int LoopbackServer::Hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    // Looks up with find, so asking about a path that was never requested gives 0 and adds no
    // entry.
    auto it = impl_->received.find(path);
    return it == impl_->received.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<LoopbackServer::Received> LoopbackServer::Requests(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->received.find(path);
    return it == impl_->received.end() ? std::vector<Received>{} : it->second;
}

void LoopbackServer::ResetHits() {
    std::lock_guard lock(impl_->mutex);
    // Forgets only the recorded requests; routes, directories and delays stay.
    impl_->received.clear();
}

void LoopbackServer::Stop() {
    {
        // The lock is released before the join below: a delayed handler needs the mutex to wake
        // and finish, so holding it would deadlock. A second call finds stopping set and returns.
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping) return;
        impl_->stopping = true;
    }
    impl_->stopSignal.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace test
