#pragma once
// Bundle files made by tests, in memory, the way the bundle maker writes them.
//
//   auto bytes = test::TestBundle("prizes").Texture("CandyRed", 4, 4).Json("info", {{"a", 1}}).Bytes();
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Json.h"

namespace test {

class TestBundle {
public:
    explicit TestBundle(std::string name);

    TestBundle& Text(const std::string& name, const std::string& text);
    TestBundle& Bytes(const std::string& name, std::vector<uint8_t> bytes);
    TestBundle& Json(const std::string& name, const engine::Json& value);
    // A width x height PNG of one colour.
    TestBundle& Texture(const std::string& name, int width, int height, uint32_t rgba = 0xff0000ff);
    TestBundle& Template(const std::string& name, const std::string& builder, const engine::Json& parameters = engine::Json::object());
    TestBundle& Scene(const std::string& name, const std::string& builder, const engine::Json& parameters = engine::Json::object());
    // An asset whose file holds these bytes whatever its type says (damaged content).
    TestBundle& Raw(const std::string& name, const std::string& type, std::vector<uint8_t> bytes);
    // Replaces the manifest written (broken manifests).
    TestBundle& Manifest(std::string text);
    // An extra file in the archive that the manifest doesn't name.
    TestBundle& File(const std::string& path, std::vector<uint8_t> bytes);

    std::vector<uint8_t> Bytes() const;
    uint32_t Crc() const;
    void WriteTo(const std::filesystem::path& path) const;

    static std::vector<uint8_t> Png(int width, int height, uint32_t rgba);
    static std::vector<uint8_t> Zip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

private:
    TestBundle& Add(const std::string& name, const std::string& type, const std::string& path, std::vector<uint8_t> bytes);

    std::string name_;
    engine::Json assets_ = engine::Json::array();
    engine::Json scenes_ = engine::Json::array();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files_;
    std::string manifest_;
};

}  // namespace test
