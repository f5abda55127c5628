// Renders the game's sounds from recipes into WAV files and writes the manifest the sound
// package reads:   soundsynth <recipes.json> <output folder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "Synth.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Copies onto r just the fields that j holds, so anything absent keeps the value passed in. That
// lets calls be stacked: a second Overlay on the result changes only what its own JSON names.
Recipe Overlay(Recipe r, const ordered_json& j) {
    r.voice = j.value("voice", r.voice);
    r.freq = j.value("freq", r.freq);
    r.length = j.value("length", r.length);
    r.sweep = j.value("sweep", r.sweep);
    r.weight = j.value("weight", r.weight);
    r.sparkle = j.value("sparkle", r.sparkle);
    if (j.contains("notes")) r.notes = j["notes"].get<std::vector<double>>();
    r.loop = j.value("loop", r.loop);
    r.tempo = j.value("tempo", r.tempo);
    r.bars = j.value("bars", r.bars);
    r.key = j.value("key", r.key);
    return r;
}

// 32-bit FNV-1a: xor the byte in first, then multiply, with unsigned overflow wrapping. The result
// feeds the Synth seed, so changing it changes the noise in the rendered files.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Low byte first, whatever the byte order of the machine, because WAV fields are little-endian.
// Put32 relies on this and sends the low half first.
void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const fs::path& file, const std::vector<float>& samples, int rate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte tag and length, so the 44-byte header counts as 36.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second: at 16000 Hz, one channel of 2-byte samples gives 32000. It must agree with
    // the rate above and the block size below.
    Put32(out, static_cast<uint32_t>(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : samples) {
        // Clamping comes before the cast because a value beyond the int16_t range would not
        // convert properly. Full scale is 32767 on both sides, so -1 becomes -32767 and 0.9
        // becomes 29490.
        float c = s > 1 ? 1 : (s < -1 ? -1 : s);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(c * 32767)));
    }
    // A stream that failed to open stays failed through the writes, so that case is reported here.
    return static_cast<bool>(out);
}

// Collects the manifest entries while the clips are written. Both collections start as objects so
// that an empty one is dumped as {} and not as null.
struct Writer {
    fs::path outDir;
    int rate;
    ordered_json groups = ordered_json::object();
    ordered_json playlists = ordered_json::object();
    uintmax_t bytes = 0;

    // The clip files of one sound, as paths relative to outDir.
    ordered_json Render(const std::string& folder, const std::string& name, const Recipe& recipe, int variations) {
        ordered_json files = ordered_json::array();
        fs::create_directories(outDir / folder);
        for (int v = 0; v < variations; ++v) {
            Recipe r = recipe;
            // The spread is centred on the recipe's pitch: three variations give factors 0.96, 1
            // and 1.04, and a single one gives exactly 1.
            r.freq *= 1 + 0.04 * (v - (variations - 1) / 2.0);  // each variation a touch higher
            // Seeding from the name and variation number makes the noise repeatable for a sound,
            // independent of the order in which sounds are rendered.
            Synth synth(rate, Hash(name) + 7919u * static_cast<uint32_t>(v));
            std::vector<float> samples = synth.Render(r);
            if (samples.empty()) throw std::runtime_error("sound '" + name + "' has an unknown voice '" + r.voice + "'");
            std::string rel = folder + "/" + std::to_string(v) + ".wav";
            if (!WriteWav(outDir / rel, samples, rate)) throw std::runtime_error("cannot write " + (outDir / rel).string());
            bytes += 44 + samples.size() * 2;
            files.push_back(rel);
        }
        return files;
    }

    // The recipe supplies the loop flag, while variations, volume and maxVoices come from spec.
    // For composed sounds spec is the event, so an element can't change those through its tweak.
    void Group(const std::string& name, const Recipe& r, const ordered_json& spec) {
        ordered_json g;
        g["variations"] = Render(name, name, r, spec.value("variations", 1));
        g["volume"] = spec.value("volume", 1.0);
        g["loop"] = r.loop;
        if (spec.contains("maxVoices")) g["maxVoices"] = spec["maxVoices"];
        groups[name] = g;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundsynth <recipes.json> <output folder>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        ordered_json recipes = ordered_json::parse(in);
        Writer w{argv[2], recipes.value("sampleRate", 16000)};
        fs::create_directories(w.outDir);

        // Table sounds are named "<element>_<event>"; every pair gets one.
        const ordered_json& composed = recipes["composed"];
        for (auto& [element, tweak] : composed["elements"].items()) {
            for (auto& [event, spec] : composed["events"].items()) {
                Recipe r = Overlay(Recipe{}, spec);
                // Pitch is applied before the override, so a "freq" in the override replaces the
                // scaled value: 1000 with pitch 1.2 becomes 1200, but an override of 500 leaves
                // 500. Weight and sparkle set directly on the element are applied last and win
                // over both.
                r.freq *= tweak.value("pitch", 1.0);
                r = Overlay(r, tweak.value("override", ordered_json::object()));
                r.weight = tweak.value("weight", r.weight);
                r.sparkle = tweak.value("sparkle", r.sparkle);
                w.Group(element + "_" + event, r, spec);
            }
        }
        // Indexing the non-const recipes turns a missing "groups" or "playlists" into null, which
        // iterates zero times, so either section may be left out.
        for (auto& [name, spec] : recipes["groups"].items()) w.Group(name, Overlay(Recipe{}, spec), spec);
        for (auto& [name, spec] : recipes["playlists"].items()) {
            Recipe r = Overlay(Recipe{}, spec);
            // Must be set before Render, which fades the edges of sounds that don't loop and would
            // leave a dip at the repeat.
            r.loop = true;
            ordered_json p;
            p["clips"] = w.Render("Playlists/" + name, name, r, 1);
            p["volume"] = spec.value("volume", 1.0);
            p["loop"] = true;
            w.playlists[name] = p;
        }

        ordered_json manifest;
        manifest["groups"] = w.groups;
        manifest["playlists"] = w.playlists;
        // Written after the clips, so an exception while rendering leaves an existing groups.json
        // untouched.
        std::ofstream out(w.outDir / "groups.json", std::ios::trunc);
        out << manifest.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write the manifest");
        std::printf("soundsynth: %zu groups, %zu playlists, %.0f KB\n", w.groups.size(), w.playlists.size(),
                    static_cast<double>(w.bytes) / 1024.0);
    } catch (const std::exception& e) {
        std::cerr << "soundsynth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
