// Arbitrary values and label texts through the three listing writers: the text parses back to them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/listing_writer.hpp"
#include "fuzz/fuzz_check.hpp"
#include "fuzz/listing_parser.hpp"

// Byte 0 modulo 4 picks the writer, byte 1 asks for a label length, and what follows the label
// becomes the values. The text collected in the sink is read by the parsers of the fuzz folder,
// not by the core reader. Tile and map listings must return every byte; section and word listings
// hold whole lines only, so just that leading part is compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plenthor;
  if (size < 2) return 0;
  // The cap keeps the label inside the input: with data[1] = 200 and size 50 it takes 48 bytes and
  // leaves no values.
  const std::size_t label_length = std::min<std::size_t>(data[1], size - 2);
  const std::string label(reinterpret_cast<const char*>(data + 2), label_length);
  const std::vector<std::uint8_t> bytes(data + 2 + label_length, data + size);
  core::StringSink sink;

  switch (data[0] % 4) {
    case 0:
    case 1: {
      const bool tile = data[0] % 4 == 0;
      core::MemoryByteSource source(bytes);
      core::WriteDataListing(sink, label, tile ? core::DataListingKind::Tile : core::DataListingKind::Map, source,
                             bytes.size());
      const auto values = fuzz::ParseDataListing(sink.text(), label, tile ? "_XTileData:" : "_XMapData:",
                                                 tile ? "_XTileData_end:" : "_XMapData_end:");
      FUZZ_CHECK(values && std::equal(values->begin(), values->end(), bytes.begin(), bytes.end()));
      break;
    }
    case 2: {
      const std::size_t lines = bytes.size() / core::kSectionValuesPerLine;
      core::MemoryByteSource source(bytes);
      core::WriteSectionListing(sink, label, source, bytes.size());
      const auto values = fuzz::ParseSectionListing(sink.text(), label, lines);
      FUZZ_CHECK(values && values->size() == lines * core::kSectionValuesPerLine);
      // This form of equal has no end for bytes, so the size check above must come first.
      FUZZ_CHECK(std::equal(values->begin(), values->end(), bytes.begin()));
      break;
    }
    default: {
      std::vector<std::uint16_t> words;
      // An odd last byte is left out; bytes 0x34, 0x12 give the word 0x1234.
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        words.push_back(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
      }
      const std::size_t lines = words.size() / core::kWordValuesPerLine;
      core::MemoryWordSource source(words);
      core::WriteWordListing(sink, source, words.size());
      const auto values = fuzz::ParseWordListing(sink.text(), lines);
      FUZZ_CHECK(values && values->size() == lines * core::kWordValuesPerLine);
      FUZZ_CHECK(std::equal(values->begin(), values->end(), words.begin()));
      break;
    }
  }
  return 0;
}
