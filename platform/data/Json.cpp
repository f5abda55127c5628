/*
 * Parses JSON in two passes over the same text. The first feeds a SAX handler that counts open
 * objects and arrays and aborts past the limit, before any tree exists. Only text that passes is
 * parsed again into the caller's value, and either kind of failure leaves that value null.
 */
#include "platform/data/Json.h"

namespace engine {

namespace {

// Walks the text without building anything and stops at the first level past the limit.
class DepthCheck : public nlohmann::json_sax<Json> {
public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    bool tooDeep = false;
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { --depth_; return true; }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { --depth_; return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    // Returning false makes the parser stop at once. With a limit of 1, "[1]" passes and "[[1]]"
    // stops at the second bracket.
    bool enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep = true;
        return false;
    }
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error, int maxDepth) {
    DepthCheck check(maxDepth);
    // An abort for depth never reaches parse_error, so check.error is empty then and tooDeep has
    // to select the message.
    if (!Json::sax_parse(text.begin(), text.end(), &check) || check.tooDeep) {
        out = nullptr;
        if (error) {
            *error = check.tooDeep ? "nested too deep (more than " + std::to_string(maxDepth) + " levels)" : check.error;
        }
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        out = nullptr;
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine
