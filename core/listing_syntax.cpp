// The notation of each syntax. All end lines in CR LF, which every one of their tools reads.
#include "core/listing_syntax.hpp"

namespace plenthor::core {
namespace {

constexpr ListingNotation kWla = {
    .name = "wla",
    .label_rule = "WLA DX and GNU as take letters, digits and \"_\", not starting with a digit",
    .line_end = "\r\n",
    .start_after = ":",
    .end_after = ":",
    .values_start = "  .db ",
    .value_before = "$",
    // A free section goes in the bank the including program has chosen with .bank; GNU as knows
    // neither line. WLA DX refuses a section name it has seen in the same assembly.
    .section_before = ".section \"",
    .section_after = "\" free",
    .section_end = ".ends",
    .section_per_listing = true,
    .define_between = " = ",
};

// sdasz80 makes a label ending in "::" global; sdcc puts "_" before a C name, and keeps its
// constant data in _CODE, where these bytes go too.
constexpr ListingNotation kSdas = {
    .name = "sdas",
    .label_rule = "C must reach it as a name: letters, digits and \"_\", not starting with a digit",
    .line_end = "\r\n",
    .prologue = "  .area _CODE",
    .ends_last_line = true,
    .start_before = "_",
    .start_after = "::",
    .end_before = "_",
    .end_after = "::",
    .values_start = "  .db ",
    .value_before = "0x",
    // An area of the given name in place of _CODE: the linker places it (devkitSMS's banks are
    // areas such as _BANK3).
    .section_before = "  .area ",
    .declare_before = "  .globl ",
    .define_between = " = ",
};

// pasmo refuses ".db"; DEFB and numbers with an "h" after them are its own notation (a leading 0
// so that every number starts with a digit).
constexpr ListingNotation kPasmo = {
    .name = "pasmo",
    .label_rule = "pasmo takes letters, digits and \"_\", not starting with a digit",
    .line_end = "\r\n",
    .ends_last_line = true,
    .start_after = ":",
    .end_after = ":",
    .values_start = "  DEFB ",
    .value_before = "0",
    .value_after = "h",
    .section_rule = "pasmo has no sections: the bytes go where the program includes the listing",
    .define_between = " EQU ",
};

// z80asm knows no directive starting with ".".
constexpr ListingNotation kZ80asm = {
    .name = "z80asm",
    .label_rule = "z80asm takes letters, digits and \"_\", not starting with a digit",
    .line_end = "\r\n",
    .ends_last_line = true,
    .start_after = ":",
    .end_after = ":",
    .values_start = "  defb ",
    .value_before = "$",
    .section_rule = "z80asm has no sections: the bytes go where the program includes the listing",
    .define_between = ": equ ",
};

// A start label opens an array, its end label closes it and stays as a comment; a short last
// section, which has no end label, is closed all the same.
constexpr ListingNotation kC = {
    .name = "c",
    .label_rule = "a C name is letters, digits and \"_\", not starting with a digit",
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
    // sdcc puts all constant data of a C file in the segment its last such line names, with "_"
    // before the name; other compilers pass over the line (gcc warns of it with -Wall).
    .section_before = "#pragma constseg ",
    .define_before = "#define ",
    .define_between = " ",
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

bool IsListingLabel(std::string_view label) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!label.empty() && digit(label.front())) return false;
  for (const char c : label) {
    if (!letter(c) && !digit(c)) return false;
  }
  return true;
}

bool IsSectionName(std::string_view name) { return !name.empty() && IsListingLabel(name); }

}  // namespace plenthor::core
