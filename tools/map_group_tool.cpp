// Groups read straight from the entry file, one seek per 4-entry line, then written raw; both
// outputs replace the earlier ones together, once both are whole.
#include "tools/map_group_tool.hpp"

#include <vector>

#include "common/group_index_limit.hpp"
#include "common/group_rows.hpp"
#include "core/group_dedup.hpp"
#include "core/map_groups.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::tools {
namespace {

// ExtractGroups decides which lines it needs and in what order; the callback only fills the line
// it is handed. The seek turns an entry index into a byte offset, so entry 32, the start of the
// second map row, is read from byte 64.
std::vector<std::uint16_t> ReadGroupList(runtime::InputFile& entries, std::size_t group_count) {
  return core::ExtractGroups(group_count, [&entries](std::size_t first_entry, core::GroupLine line) {
    entries.Seek(first_entry * core::kBytesPerEntry);
    for (std::uint16_t& entry : line) entry = entries.ReadWord();
  });
}

// Bytes that no group holds would otherwise vanish without a word.
void NoteBytesLeftOut(const runtime::InputFile& entries, common::MessageSink& messages) {
  // Counted in bytes rather than entries, so an odd last byte is included: a file of 601 bytes
  // keeps 512, two whole group rows, and reports 89 left out.
  const std::uint64_t kept = common::WholeGroupRowBytes(static_cast<std::size_t>(entries.Size()));
  const std::uint64_t left_out = entries.Size() - kept;
  if (left_out == 0) return;
  const bool one = left_out == 1;
  messages.Add("Left out: the last " + std::to_string(left_out) + (one ? " byte of " : " bytes of ") + entries.name() +
               (one ? ", which fills" : ", which fill") + " no whole group row (4 map rows of 32 entries, 256 bytes)");
}

// Nothing takes its final name before Commit, so the two files cannot be left out of step by a
// failed write. The unique_groups reference is last used before the second Add and need not
// outlive it.
void WriteOutputs(const std::string& output_name, const core::GroupTables& tables) {
  runtime::ReplacingOutputs outputs;
  runtime::OutputFile& unique_groups = outputs.Add(output_name).file();
  for (std::uint16_t entry : tables.unique_groups) unique_groups.WriteWord(entry);
  outputs.Add(IndexFileName(output_name)).Write(tables.group_index);
  outputs.Commit();
}

}  // namespace

std::string IndexFileName(const std::string& output_name) { return output_name + ".etr"; }

// The derived name needs its own check: with input a.etr, the output name a differs from the
// input, yet its index file would land on it.
void RequireGroupOutputsDistinct(const std::string& input_file, const std::string& output_name) {
  runtime::RequireDistinctOutput(input_file, output_name);
  runtime::RequireDistinctOutput(input_file, IndexFileName(output_name));
}

void EncodeMapGroups(const MapGroupRequest& request, const OutputNameChooser& choose_output,
                     common::MessageSink& messages) {
  runtime::InputFile entries(request.input_file);
  // The division drops an odd last byte, so 601 bytes count as 300 entries.
  const auto entry_count = static_cast<std::size_t>(entries.Size() / core::kBytesPerEntry);
  runtime::AboutFile(request.input_file, [&] { common::RequireNoGroupPastTheEnd(entry_count); });
  const std::size_t group_count = core::GroupCount(entry_count);
  const std::vector<std::uint16_t> group_list = ReadGroupList(entries, group_count);
  messages.Add("total groups = " + std::to_string(group_count));
  const core::GroupTables tables = core::DeduplicateGroups(group_list);
  messages.Add("total unique groups = " + std::to_string(tables.unique_count));
  NoteBytesLeftOut(entries, messages);
  // The unique count is known only after de-duplication, so this check cannot join the earlier
  // one.
  runtime::AboutFile(request.input_file, [&] { common::RequireIndexableGroups(tables.unique_count); });

  const std::optional<std::string> output_name = choose_output();
  // A cancel leaves the lines already added in messages.
  if (!output_name) return;
  RequireGroupOutputsDistinct(request.input_file, *output_name);
  WriteOutputs(*output_name, tables);
  entries.Close();
}

}  // namespace plenthor::tools
