/*
 * Copies a width by height block of pixels, from the bottom left corner of GL's current read
 * buffer, into memory and encodes it with libpng as an 8-bit RGBA PNG; a GL context must be
 * current on the calling thread.
 */
#include "app/Screenshot.h"

#include <epoxy/gl.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/core/Log.h"

bool WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // Rows must be tightly packed, since the write loop finds row y at y * width * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        engine::Log::Error("can't write the screenshot " + path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to setjmp, which then returns non-zero, so a failure
    // in a later png_ call also ends in this cleanup.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        engine::Log::Error("can't encode the screenshot " + path);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = height - 1; y >= 0; --y)  // GL rows start at the bottom
        png_write_row(png, pixels.data() + static_cast<size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}
