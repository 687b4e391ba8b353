// Build tool of the launcher's tests: `frame_variant IN OUT WIDTH HEIGHT`
// writes the frame image IN scaled to WIDTH x HEIGHT (nearest pixel, alpha
// kept) as OUT, for a launcher built with a frame of another size.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Image {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgba;  // top row first
};

bool Read(const char* path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path)) return false;
  png.format = PNG_FORMAT_RGBA;
  image.width = png.width;
  image.height = png.height;
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

bool Write(const char* path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&png, path, 0, image.rgba.data(), 0, nullptr) != 0;
}

Image Scaled(const Image& from, png_uint_32 width, png_uint_32 height) {
  Image to;
  to.width = width;
  to.height = height;
  to.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (png_uint_32 y = 0; y < height; ++y) {
    const png_uint_32 sy = y * from.height / height;
    for (png_uint_32 x = 0; x < width; ++x) {
      const png_uint_32 sx = x * from.width / width;
      for (int c = 0; c < 4; ++c) {
        to.rgba[(static_cast<size_t>(y) * width + x) * 4 + c] = from.rgba[(static_cast<size_t>(sy) * from.width + sx) * 4 + c];
      }
    }
  }
  return to;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s IN OUT WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  Image frame;
  if (!Read(argv[1], frame)) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const auto width = static_cast<png_uint_32>(std::strtoul(argv[3], nullptr, 10));
  const auto height = static_cast<png_uint_32>(std::strtoul(argv[4], nullptr, 10));
  if (width == 0 || height == 0 || !Write(argv[2], Scaled(frame, width, height))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
