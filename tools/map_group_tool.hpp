// The binary map group tool: a file of 16-bit map entries to a unique group file and an index file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/message_sink.hpp"

namespace plenthor::tools {

struct MapGroupRequest {
  std::string input_file;  // the File field: raw little-endian 16-bit entries, 32 per map row
};

// Asks for the unique group file's name; nullopt when the user cancels.
using OutputNameChooser = std::function<std::optional<std::string>()>;

// The index file sits beside the unique group file: the whole chosen name + ".etr".
std::string IndexFileName(const std::string& output_name);

// Refuses an output name, or its index file's name, that reaches the input: called before anything
// is read where the name is known from the start.
void RequireGroupOutputsDistinct(const std::string& input_file, const std::string& output_name);

// Extracts and de-duplicates the groups, adds the two counting lines (and a line naming the bytes
// after the last whole group row, which no group holds), then asks for the output name and writes
// both files under temporary names that take theirs together once both are whole. Either output
// name reaching the input is refused before a file is touched. A file whose entries after the last
// whole group row reach into a group is refused before any line, and so are more unique groups than
// a byte can index, after the lines and before the name is asked for; nothing is written. A file of
// fewer than 16 entries has no groups and gives two empty files.
void EncodeMapGroups(const MapGroupRequest& request, const OutputNameChooser& choose_output,
                     common::MessageSink& messages);

}  // namespace plenthor::tools
