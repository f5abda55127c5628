/*
 * Gathers assets, scenes and loose files through chained calls and packs them into a zip archive
 * in memory, with manifest.json as its first entry. Asset and scene calls record a manifest row
 * and the file's bytes together; nothing is packed until Bytes(), which Crc() and WriteTo() also
 * go through. Each of these packs afresh, and they agree as long as nothing is added in between.
 */
#include "TestBundle.h"

#include <png.h>
#include <zip.h>

#include <stdexcept>

#include "platform/data/Crc32.h"
#include "platform/storage/Files.h"

namespace test {

namespace {
std::vector<uint8_t> ToBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
}  // namespace

TestBundle::TestBundle(std::string name) : name_(std::move(name)) {}

// The asset calls all end here. The manifest row and the file get the same path, which ties the
// two together. Names aren't checked: the same name and type twice gives two rows with one path,
// and Zip keeps the later bytes.
TestBundle& TestBundle::Add(const std::string& name, const std::string& type, const std::string& path, std::vector<uint8_t> bytes) {
    assets_.push_back({{"name", name}, {"type", type}, {"path", path}});
    files_.emplace_back(path, std::move(bytes));
    return *this;
}

TestBundle& TestBundle::Text(const std::string& name, const std::string& text) { return Add(name, "text", "text/" + name, ToBytes(text)); }
TestBundle& TestBundle::Bytes(const std::string& name, std::vector<uint8_t> bytes) {
    return Add(name, "bytes", "bytes/" + name, std::move(bytes));
}
TestBundle& TestBundle::Json(const std::string& name, const engine::Json& value) {
    return Add(name, "json", "json/" + name + ".json", ToBytes(value.dump()));
}
TestBundle& TestBundle::Texture(const std::string& name, int width, int height, uint32_t rgba) {
    return Add(name, "texture", "textures/" + name + ".png", Png(width, height, rgba));
}
TestBundle& TestBundle::Template(const std::string& name, const std::string& builder, const engine::Json& parameters) {
    return Add(name, "template", "templates/" + name + ".json", ToBytes(engine::Json{{"builder", builder}, {"parameters", parameters}}.dump()));
}
// Scenes are listed apart from assets in the manifest, so this doesn't go through Add. The file is
// a builder descriptor of the same shape as a template's.
TestBundle& TestBundle::Scene(const std::string& name, const std::string& builder, const engine::Json& parameters) {
    std::string path = "scenes/" + name + ".json";
    scenes_.push_back({{"name", name}, {"path", path}});
    files_.emplace_back(path, ToBytes(engine::Json{{"builder", builder}, {"parameters", parameters}}.dump()));
    return *this;
}
TestBundle& TestBundle::Raw(const std::string& name, const std::string& type, std::vector<uint8_t> bytes) {
    return Add(name, type, "raw/" + name, std::move(bytes));
}
// The text is stored as given and needn't be valid JSON. Empty text counts as not set, so Bytes()
// then generates the manifest as usual.
TestBundle& TestBundle::Manifest(std::string text) {
    manifest_ = std::move(text);
    return *this;
}
TestBundle& TestBundle::File(const std::string& path, std::vector<uint8_t> bytes) {
    files_.emplace_back(path, std::move(bytes));
    return *this;
}

std::vector<uint8_t> TestBundle::Bytes() const {
    // Works on a copy, so the manifest entry never ends up in files_ and Bytes() can be called
    // repeatedly. A File() added under "manifest.json" replaces this entry, since later entries
    // win in Zip.
    auto entries = files_;
    std::string manifest = manifest_.empty() ? engine::Json{{"name", name_}, {"assets", assets_}, {"scenes", scenes_}}.dump() : manifest_;
    entries.insert(entries.begin(), {"manifest.json", ToBytes(manifest)});
    return Zip(entries);
}

uint32_t TestBundle::Crc() const {
    auto bytes = Bytes();
    return engine::Crc32::Compute(bytes.data(), bytes.size());
}

void TestBundle::WriteTo(const std::filesystem::path& path) const {
    if (!engine::Files::WriteBytes(path, Bytes())) throw std::runtime_error("can't write " + path.string());
}

std::vector<uint8_t> TestBundle::Png(int width, int height, uint32_t rgba) {
    std::vector<uint8_t> pixels;
    // Splits the colour from its high byte down, as 0xRRGGBBAA: 0xff0000ff gives 255, 0, 0, 255,
    // an opaque red, in the order PNG_FORMAT_RGBA expects.
    for (int i = 0; i < width * height; ++i)
        for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<uint8_t>(rgba >> shift));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only works out the size needed; the second call does the writing.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) throw std::runtime_error("png");
    out.resize(size);
    return out;
}

std::vector<uint8_t> TestBundle::Zip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip");
    // Closing the archive releases its reference to the target. This extra one keeps the buffer
    // alive so the finished zip can be read back below.
    zip_source_keep(target);
    for (const auto& [path, bytes] : entries) {
        // The last argument 0 means libzip borrows the bytes and doesn't free them. They are read
        // only in zip_close, so the entries must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_int64_t index = zip_file_add(archive, path.c_str(), s, ZIP_FL_OVERWRITE);
        if (index < 0) throw std::runtime_error("zip add");
        // A fixed time, so the same bundle always has the same bytes and CRC.
        zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, (40 << 9) | (1 << 5) | 1, 0);
    }
    // The archive is put together here, so the target holds no usable zip before this succeeds.
    if (zip_close(archive) != 0) throw std::runtime_error("zip close");
    std::vector<uint8_t> out;
    zip_source_open(target);
    // Seeking to the end and asking for the position gives the archive's size; the second seek
    // goes back to read it from the start.
    zip_source_seek(target, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    out.resize(static_cast<size_t>(size));
    zip_source_read(target, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(target);
    // Gives up the reference taken by zip_source_keep, which frees the buffer.
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

}  // namespace test
