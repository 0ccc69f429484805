// Arbitrary text through the listing and palette readers: a clean error inside the text, or values
// that each stand where the reader says and that the writer lists back, in the syntax they were
// read in, to the same values.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/console_palette.hpp"
#include "core/listing_reader.hpp"
#include "core/text_error.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

using namespace plenthor;

// The first input byte modulo 4 picks the reader, 0 tile, 1 map, 2 section and 3 palette, and the
// bytes after it are the text. A listing's reported offsets are checked against the text, then its
// values are written out in the syntax found and read again. Only a TextError counts as a refusal;
// other exceptions escape and fail the run.
void CheckListed(std::string_view text, const core::ListedBytes& listed) {
  FUZZ_CHECK(listed.offsets.size() == listed.values.size());
  const std::string_view before = core::NotationOf(listed.syntax).value_before;
  for (std::size_t i = 0; i < listed.values.size(); ++i) {
    const std::size_t at = listed.offsets[i];
    // The bounds test comes first because substr throws when its start lies past the end. The 2
    // covers the hex digits: with a one-character prefix at offset 5, the text needs at least 8
    // characters.
    FUZZ_CHECK(at + before.size() + 2 <= text.size() && text.substr(at, before.size()) == before);
    FUZZ_CHECK(i == 0 || at > listed.offsets[i - 1]);
    FUZZ_CHECK(std::stoul(std::string(text.substr(at + before.size(), 2)), nullptr, 16) == listed.values[i]);
  }
  FUZZ_CHECK(listed.end_offset <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0] % 4) {
      case 0:
      case 1: {
        const auto kind = data[0] % 4 == 0 ? core::DataListingKind::Tile : core::DataListingKind::Map;
        const core::ListedBytes listed = core::ReadDataListing(text, kind);
        CheckListed(text, listed);
        core::StringSink sink;
        core::MemoryByteSource source(listed.values);
        core::WriteDataListing(sink, "again", kind, source, listed.values.size(), listed.syntax);
        // Only the values are compared, as the new label can move the offsets.
        FUZZ_CHECK(core::ReadDataListing(sink.text(), kind).values == listed.values);
        break;
      }
      case 2: {
        const core::ListedBytes listed = core::ReadSectionListing(text);
        CheckListed(text, listed);
        FUZZ_CHECK(listed.values.size() % core::kSectionValuesPerLine == 0);
        core::StringSink sink;
        core::MemoryByteSource source(listed.values);
        core::WriteSectionListing(sink, "again", source, listed.values.size(), listed.syntax);
        FUZZ_CHECK(core::ReadSectionListing(sink.text()).values == listed.values);
        break;
      }
      default: {
        const core::PaletteFile palette = core::ReadPaletteText(text);
        // Two bytes of text make one colour, so only texts of 32 or 64 bytes can pass.
        FUZZ_CHECK(text.size() == 2 * palette.colour_count);
        FUZZ_CHECK(palette.colour_count == 16 || palette.colour_count == 32);
        break;
      }
    }
  } catch (const core::TextError& error) {
    // An offset equal to the size is allowed, for an error at the very end.
    FUZZ_CHECK(error.offset() <= text.size());
  }
  return 0;
}
