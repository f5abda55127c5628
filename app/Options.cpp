/*
 * Turns the argument list into an Options record and checks the values on the way. ParseOptions
 * walks the list once; its value lambda fetches an option's value and moves the index past it, and
 * numbers go through parseNumber. The first bad argument ends the walk with a message in error,
 * and by then the record may be partly filled. Accepted options also go to engine::CommandLine
 * under their names without the dashes.
 */
#include "app/Options.h"

#include <charconv>

#include "platform/engine/CommandLine.h"

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be used up: "12x" stops at the x and is refused, and an empty string
    // gives an error code. For an unsigned type a minus sign is refused too.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
    return "usage: coinpusher [options]\n"
           "  --headless          run without a window or sound, on a simulated clock\n"
           "  --realtime          with --headless: pace the run to the wall clock\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds (simulated when headless)\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --seed N            seed the game's random numbers\n"
           "  --screenshot FILE   write the last frame of the window as a PNG\n"
           "  --config-server URL ask this http(s) server for newer configuration\n"
           "  --autoplay RATE     test driver: tap the table's drop zone RATE times a second\n"
           "  --ui-test-scene     test fixture: show the UI toolkit's test scene, not the game\n"
           "  --help              show this text\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--frames -5" reaches the range check
        // and gets that option's own message. Stepping i keeps the loop from reading the value as
        // an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--ui-test-scene") {
            o.uiTestScene = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            // The negated comparison also refuses "nan", which from_chars accepts as a number.
            if (!parseNumber(v, s) || !(s >= 0)) {
                error = "--seconds needs a number of seconds, not '" + v + "'";
                return false;
            }
            o.seconds = s;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            o.dataDir = v;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, s)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            o.seed = s;
        } else if (a == "--autoplay") {
            double rate = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, rate) || !(rate > 0) || rate > 60) {
                error = "--autoplay needs taps per second above 0 and at most 60, not '" + v + "'";
                return false;
            }
            o.autoplay = rate;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--config-server") {
            if (!value(v)) return false;
            // A search from position 0 can only match at the very start, so this is a prefix test.
            // Passing it also means v is not empty when its last character is read below.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                error = "--config-server needs an http:// or https:// address, not '" + v + "'";
                return false;
            }
            // The game appends file names to the address.
            if (v.back() != '/') v += '/';
            o.configServer = v;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
        // "--seed 7" stores seed as 7, and an option without a value, such as --headless, is
        // stored as "1". The short -h has only two characters and is not stored.
        if (!v.empty() && a.size() > 2) engine::CommandLine::Set(a.substr(2), v);
        else if (a.size() > 2) engine::CommandLine::Set(a.substr(2), "1");
    }
    // Checked after the loop, so that the two options may come in either order.
    if (o.realtime && !o.headless) {
        error = "--realtime only applies to a --headless run";
        return false;
    }
    return true;
}
