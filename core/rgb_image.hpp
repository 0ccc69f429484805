// A picture of 8-bit red, green and blue pixels, row by row, the form a PNG encoder takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plenthor::core {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class RgbImage {
 public:
  static constexpr std::size_t kChannels = 3;

  RgbImage() = default;
  RgbImage(std::size_t width, std::size_t height) : width_(width), height_(height), bytes_(width * height * kChannels) {}

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  Rgb At(std::size_t x, std::size_t y) const {
    const std::uint8_t* pixel = bytes_.data() + (y * width_ + x) * kChannels;
    return {pixel[0], pixel[1], pixel[2]};
  }
  void Set(std::size_t x, std::size_t y, Rgb colour) {
    std::uint8_t* pixel = bytes_.data() + (y * width_ + x) * kChannels;
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
  }

 private:
  std::size_t width_ = 0;
  std::size_t height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace plenthor::core
