// The notation of each syntax. All end lines in CR LF, which every one of their tools reads.
#include "core/listing_syntax.hpp"

namespace plenthor::core {
namespace {

constexpr ListingNotation kWla = {
    .line_end = "\r\n",
    .start_after = ":",
    .end_after = ":",
    .values_start = "  .db ",
    .value_before = "$",
};

// sdasz80 makes a label ending in "::" global; sdcc puts "_" before a C name, and keeps its
// constant data in _CODE, where these bytes go too.
constexpr ListingNotation kSdas = {
    .line_end = "\r\n",
    .prologue = "  .area _CODE",
    .ends_last_line = true,
    .start_before = "_",
    .start_after = "::",
    .end_before = "_",
    .end_after = "::",
    .values_start = "  .db ",
    .value_before = "0x",
};

// pasmo refuses ".db"; DEFB and numbers with an "h" after them are its own notation (a leading 0
// so that every number starts with a digit).
constexpr ListingNotation kPasmo = {
    .line_end = "\r\n",
    .ends_last_line = true,
    .start_after = ":",
    .end_after = ":",
    .values_start = "  DEFB ",
    .value_before = "0",
    .value_after = "h",
};

// z80asm knows no directive starting with ".".
constexpr ListingNotation kZ80asm = {
    .line_end = "\r\n",
    .ends_last_line = true,
    .start_after = ":",
    .end_after = ":",
    .values_start = "  defb ",
    .value_before = "$",
};

// A start label opens an array, its end label closes it and stays as a comment; a short last
// section, which has no end label, is closed all the same.
constexpr ListingNotation kC = {
    .line_end = "\r\n",
    .ends_last_line = true,
    .start_before = "const unsigned char ",
    .start_after = "[] = {",
    .end_before = "}; /* ",
    .end_after = " */",
    .open_section_end = "};",
    .values_start = "  ",
    .value_before = "0x",
    .comma_after_last_value = true,
};

}  // namespace

const ListingNotation& NotationOf(ListingSyntax syntax) {
  switch (syntax) {
    case ListingSyntax::Sdas:
      return kSdas;
    case ListingSyntax::Pasmo:
      return kPasmo;
    case ListingSyntax::Z80asm:
      return kZ80asm;
    case ListingSyntax::C:
      return kC;
    case ListingSyntax::Wla:
      break;
  }
  return kWla;
}

}  // namespace plenthor::core
