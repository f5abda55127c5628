// Builds the game's downloadable bundles from their description at build time:
//
//   bundlemaker <bundles.json> <output folder>
//
// writes <output folder>/<name>.bundle for every bundle described, and index.json with each
// file's URL, size and CRC-32 (the CRCs the configuration may name). The output depends only on
// the description: entry times are fixed, so the same sources give the same bytes and CRCs.
//
// The description: "baseUrl" (the address the configuration gives the files), "colors" (the
// prize colours by sort), "categories" (each prize category's icon glyph) and "bundles", each
// with a "name" and any of:
//   "assets": [{"name", "type": "texture", "picture": {...Painter...}} | {"type": "json", "value"}
//              | {"type": "text", "text"} | {"type": "template", "builder", "parameters"}]
//   "scenes": [{"name", "builder", "parameters"}]
//   "prizes": "Candy"          one object template per colour, CandyBlue ... CandyRed
//   "icons": ["Candy", ...]    one icon picture per colour of each category, named the same way,
//                              and the sprite template named after the bundle
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Painter.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using ordered_json = nlohmann::ordered_json;

namespace {

struct Entry {
    std::string path;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

bool SafeName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// Every prize colour's picture and template, drawn from the shared colour and glyph tables.
class Expander {
public:
    explicit Expander(const json& description) : colors_(description.at("colors")), categories_(description.at("categories")) {}

    ordered_json PrizeTemplates(const std::string& category) const {
        ordered_json assets = ordered_json::array();
        for (auto& [sort, color] : colors_.items())
            assets.push_back({{"name", category + sort},
                              {"type", "template"},
                              {"builder", "Prize"},
                              {"parameters", {{"category", category}, {"sort", sort}, {"color", color},
                                              {"glyph", Glyph(category)}, {"icon", category + sort}}}});
        return assets;
    }

    ordered_json Icons(const json& categories) const {
        ordered_json assets = ordered_json::array();
        for (const auto& c : categories) {
            const std::string category = c.get<std::string>();
            for (auto& [sort, color] : colors_.items())
                assets.push_back({{"name", category + sort}, {"type", "texture"}, {"picture", IconPicture(Glyph(category), color)}});
        }
        return assets;
    }

private:
    std::string Glyph(const std::string& category) const {
        if (!categories_.contains(category)) throw std::runtime_error("no category \"" + category + "\" in \"categories\"");
        return categories_[category].value("glyph", "ring");
    }

    static ordered_json IconPicture(const std::string& glyph, const json& color) {
        const json white = {255, 255, 255, 230};
        ordered_json layers = ordered_json::array();
        layers.push_back({{"disc", {{"center", {32, 32}}, {"radius", 30}, {"color", color}, {"border", {255, 255, 255}}, {"borderWidth", 3}}}});
        if (glyph == "star") layers.push_back({{"star", {{"center", {32, 33}}, {"outer", 18}, {"inner", 8}, {"points", 5}, {"color", white}}}});
        else if (glyph == "diamond") layers.push_back({{"polygon", {{"points", {{32, 12}, {50, 32}, {32, 52}, {14, 32}}}, {"color", white}}}});
        else if (glyph == "triangle") layers.push_back({{"polygon", {{"points", {{32, 13}, {51, 47}, {13, 47}}}, {"color", white}}}});
        else if (glyph == "square") layers.push_back({{"polygon", {{"points", {{18, 18}, {46, 18}, {46, 46}, {18, 46}}}, {"color", white}}}});
        else layers.push_back({{"disc", {{"center", {32, 32}}, {"radius", 16}, {"color", color}, {"border", white}, {"borderWidth", 5}}}});
        return {{"size", {64, 64}}, {"layers", layers}};
    }

    json colors_;
    json categories_;
};

// The sprite template of an icon bundle, named after the bundle: the collections list copies it
// once per prize and colour and names the picture it shows.
ordered_json IconTemplate(const std::string& bundleName) {
    return {{"name", bundleName}, {"type", "template"}, {"builder", "PrizeIcon"}, {"parameters", {{"bundle", bundleName}}}};
}

// The entries of one bundle: manifest.json first, then its assets and scenes.
std::vector<Entry> BundleEntries(const json& bundle, const Expander& expander) {
    const std::string name = bundle.at("name").get<std::string>();
    ordered_json assets = ordered_json::array();
    for (const auto& a : bundle.value("assets", json::array())) assets.push_back(a);
    if (bundle.contains("prizes"))
        for (auto& a : expander.PrizeTemplates(bundle["prizes"].get<std::string>())) assets.push_back(a);
    if (bundle.contains("icons")) {
        for (auto& a : expander.Icons(bundle["icons"])) assets.push_back(a);
        assets.push_back(IconTemplate(name));
    }

    std::vector<Entry> entries;
    ordered_json manifest = {{"name", name}, {"assets", ordered_json::array()}, {"scenes", ordered_json::array()}};
    std::set<std::string> names;
    for (const auto& a : assets) {
        const std::string assetName = a.at("name").get<std::string>();
        const std::string type = a.at("type").get<std::string>();
        if (!SafeName(assetName) || !names.insert(assetName).second)
            throw std::runtime_error("bundle " + name + ": asset name \"" + assetName + "\" is empty, repeated or not plain");
        Entry e;
        if (type == "texture") {
            e = {"textures/" + assetName + ".png", Painter::EncodePng(Painter::Paint(a.at("picture")))};
        } else if (type == "json") {
            e = {"json/" + assetName + ".json", Bytes(a.at("value").dump(1))};
        } else if (type == "text") {
            e = {"text/" + assetName + ".txt", Bytes(a.at("text").get<std::string>())};
        } else if (type == "template") {
            ordered_json descriptor = {{"builder", a.at("builder")}, {"parameters", a.value("parameters", json::object())}};
            e = {"templates/" + assetName + ".json", Bytes(descriptor.dump(1))};
        } else {
            throw std::runtime_error("bundle " + name + ": asset \"" + assetName + "\" has an unknown type \"" + type + "\"");
        }
        manifest["assets"].push_back({{"name", assetName}, {"type", type}, {"path", e.path}});
        entries.push_back(std::move(e));
    }
    for (const auto& s : bundle.value("scenes", json::array())) {
        const std::string sceneName = s.at("name").get<std::string>();
        if (!SafeName(sceneName)) throw std::runtime_error("bundle " + name + ": scene name \"" + sceneName + "\" is not plain");
        ordered_json descriptor = {{"builder", s.at("builder")}, {"parameters", s.value("parameters", json::object())}};
        Entry e{"scenes/" + sceneName + ".json", Bytes(descriptor.dump(1))};
        manifest["scenes"].push_back({{"name", sceneName}, {"path", e.path}});
        entries.push_back(std::move(e));
    }
    entries.insert(entries.begin(), Entry{"manifest.json", Bytes(manifest.dump(1))});
    return entries;
}

void WriteZip(const fs::path& path, const std::vector<Entry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error("can't create " + path.string());
    for (const auto& e : entries) {
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, e.path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            std::string why = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("can't add " + e.path + " to " + path.string() + ": " + why);
        }
        // 1 January 2020, 00:00, so the bytes never depend on when they were built.
        zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, static_cast<zip_uint16_t>((40 << 9) | (1 << 5) | 1), 0);
    }
    if (zip_close(archive) != 0) {
        std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("can't write " + path.string() + ": " + why);
    }
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bundlemaker <bundles.json> <output folder>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("can't read ") + argv[1]);
        const json description = json::parse(in);
        const std::string baseUrl = description.at("baseUrl").get<std::string>();
        const fs::path out = argv[2];
        fs::create_directories(out);
        Expander expander(description);
        ordered_json index = ordered_json::array();
        std::set<std::string> names;
        for (const auto& bundle : description.at("bundles")) {
            const std::string name = bundle.at("name").get<std::string>();
            if (!SafeName(name) || !names.insert(name).second) throw std::runtime_error("bundle name \"" + name + "\" is empty, repeated or not plain");
            const std::string file = name + ".bundle";
            WriteZip(out / file, BundleEntries(bundle, expander));
            auto bytes = ReadFile(out / file);
            uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
            index.push_back({{"name", name}, {"file", file}, {"url", baseUrl + file}, {"crc", crc}, {"size", bytes.size()}});
        }
        std::ofstream(out / "index.json") << index.dump(1) << "\n";
        std::cout << "bundlemaker: " << index.size() << " bundles in " << out.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bundlemaker: " << e.what() << "\n";
        return 1;
    }
}
