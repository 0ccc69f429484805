// A tileset image's transparent colour as Tiled writes it ("ff00ff" in .tsx, "#ff00ff" in .tsj).
#include "app/tiled_map_model.hpp"
#include "core/hex_digits.hpp"

namespace plenthor::app {

core::Rgb ParseColourKey(std::string_view text) {
  const std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
  std::uint8_t channels[3] = {};
  bool valid = digits.size() == 6;
  for (std::size_t at = 0; valid && at < digits.size(); at += 2) {
    const int high = core::HexDigitValue(static_cast<std::uint8_t>(digits[at]));
    const int low = core::HexDigitValue(static_cast<std::uint8_t>(digits[at + 1]));
    valid = high >= 0 && low >= 0;
    channels[at / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (!valid) FailInTiledText("the transparent colour \"" + std::string(text) + "\" is no colour \"rrggbb\"");
  return {channels[0], channels[1], channels[2]};
}

}  // namespace plenthor::app
