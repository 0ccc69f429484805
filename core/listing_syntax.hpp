// The notations a listing can be written in, one for each assembler or compiler that includes it.
#pragma once

#include <array>
#include <string_view>

namespace plenthor::core {

// Wla: WLA DX and GNU as, the listings' original notation. Sdas: SDCC's sdasz80, labels global and
// named as C sees them. Pasmo and Z80asm: those assemblers. C: arrays for a C compiler.
enum class ListingSyntax { Wla, Sdas, Pasmo, Z80asm, C };

// Every syntax, the original first.
inline constexpr std::array<ListingSyntax, 5> kListingSyntaxes = {ListingSyntax::Wla, ListingSyntax::Sdas,
                                                                  ListingSyntax::Pasmo, ListingSyntax::Z80asm,
                                                                  ListingSyntax::C};

// What a listing writes around the parts of its layout; the layout itself (which values on which
// line, the empty lines, the section numbers) is the same in every notation.
struct ListingNotation {
  // The name users choose the syntax by.
  std::string_view name = {};
  // What makes a label a name in this notation, as users read it (see IsListingLabel).
  std::string_view label_rule = {};
  std::string_view line_end = {};
  // A line before everything else, when not empty.
  std::string_view prologue = {};
  // Whether a data listing's end label gets a line end; a section listing's last line always has one.
  bool ends_last_line = false;
  // A start label is `start_before` + name + `start_after`; an end label likewise.
  std::string_view start_before = {};
  std::string_view start_after = {};
  std::string_view end_before = {};
  std::string_view end_after = {};
  // A line that closes a section whose end label is not written (the last, when it is short).
  std::string_view open_section_end = {};
  // What a value line starts with, and what stands around each value's two hex digits.
  std::string_view values_start = {};
  std::string_view value_before = {};
  std::string_view value_after = {};
  // Whether the last value of a line keeps its comma, as a C initializer allows.
  bool comma_after_last_value = false;
  // The line that puts a listing's bytes in a named section: `section_before` + name +
  // `section_after`, in place of the prologue, and `section_end` after the last line when not
  // empty. A notation without `section_before` has no sections; `section_rule` says why.
  std::string_view section_before = {};
  std::string_view section_after = {};
  std::string_view section_end = {};
  std::string_view section_rule = {};
  // Whether each listing's section takes a name of its own, the given name + "_" + the listing's
  // start label ("Level_lvl1_XTileData"): an assembler that takes a section name once an assembly
  // must still take a set's listings included in one file.
  bool section_per_listing = false;
  // A line that makes a start label known to a file that includes a header: this + the label.
  std::string_view declare_before = {};
  // A count in a header: `define_before` + name + `define_between` + its decimal value.
  std::string_view define_before = {};
  std::string_view define_between = {};
};

const ListingNotation& NotationOf(ListingSyntax syntax);

// Whether every name the listings make of `label` is one in every notation: empty, or ASCII letters,
// digits and "_" with no digit first. Some tools take more, but no two agree beyond that.
bool IsListingLabel(std::string_view label);

// Whether `name` names a section in every notation that has sections: as a label, and not empty.
bool IsSectionName(std::string_view name);

}  // namespace plenthor::core
