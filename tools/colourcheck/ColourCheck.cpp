// Says how varied a screenshot is: its distinct colours and the share of the frame the most
// common colour covers. Exits 1 when it has fewer colours than --min-colours or one colour covers
// more than --max-share of it, 2 when the picture can't be read.
//
//   colourcheck shot.png [--min-colours 8000] [--max-share 0.1]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: colourcheck FILE.png [--min-colours N] [--max-share F]\n");
        return 2;
    }
    long minColours = 8000;
    double maxShare = 0.1;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--min-colours") minColours = std::atol(argv[i + 1]);
        else if (a == "--max-share") maxShare = std::atof(argv[i + 1]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "colourcheck: can't read %s: %s\n", argv[1], image.message);
        return 2;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "colourcheck: can't decode %s: %s\n", argv[1], image.message);
        return 2;
    }
    std::unordered_map<unsigned, long> counts;
    size_t total = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < total; ++i) {
        const unsigned char* p = &pixels[i * 3];
        ++counts[(unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2]];
    }
    unsigned top = 0;
    long topCount = 0;
    for (auto [colour, n] : counts)
        if (n > topCount) top = colour, topCount = n;
    double share = total ? static_cast<double>(topCount) / total : 0;
    std::printf("colourcheck %s: %ux%u colours=%zu top=#%06x share=%.4f\n", argv[1], image.width, image.height,
                counts.size(), top, share);
    return static_cast<long>(counts.size()) >= minColours && share <= maxShare ? 0 : 1;
}
