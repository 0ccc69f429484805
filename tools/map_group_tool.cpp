// Groups read straight from the entry file, one seek per 4-entry line, then written raw.
#include "tools/map_group_tool.hpp"

#include <vector>

#include "common/group_index_limit.hpp"
#include "core/group_dedup.hpp"
#include "core/map_groups.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::tools {
namespace {

// A line past the last entry fails its read with "Read beyond end of file".
std::vector<std::uint16_t> ReadGroupList(runtime::InputFile& entries, std::size_t group_count) {
  return core::ExtractGroups(group_count, [&entries](std::size_t first_entry, core::GroupLine line) {
    entries.Seek(first_entry * core::kBytesPerEntry);
    for (std::uint16_t& entry : line) entry = entries.ReadWord();
  });
}

void WriteUniqueGroups(const std::string& name, const std::vector<std::uint16_t>& unique_groups) {
  runtime::OutputFile file = runtime::CreateReplacing(name);
  for (std::uint16_t entry : unique_groups) file.WriteWord(entry);
  file.Close();
}

void WriteGroupIndex(const std::string& name, const std::vector<std::uint8_t>& group_index) {
  runtime::OutputFile file = runtime::CreateReplacing(name);
  file.Write(group_index);
  file.Close();
}

}  // namespace

std::string IndexFileName(const std::string& output_name) { return output_name + ".etr"; }

void EncodeMapGroups(const MapGroupRequest& request, const OutputNameChooser& choose_output,
                     common::MessageSink& messages) {
  runtime::InputFile entries(request.input_file);
  const std::size_t group_count = core::GroupCount(static_cast<std::size_t>(entries.Size() / core::kBytesPerEntry));
  const std::vector<std::uint16_t> group_list = ReadGroupList(entries, group_count);
  messages.Add("total groups = " + std::to_string(group_count));
  const core::GroupTables tables = core::DeduplicateGroups(group_list);
  messages.Add("total unique groups = " + std::to_string(tables.unique_count));
  runtime::AboutFile(request.input_file, [&] { common::RequireIndexableGroups(tables.unique_count); });

  const std::optional<std::string> output_name = choose_output();
  if (!output_name) return;
  runtime::RequireDistinctOutput(request.input_file, *output_name);
  runtime::RequireDistinctOutput(request.input_file, IndexFileName(*output_name));
  WriteUniqueGroups(*output_name, tables.unique_groups);
  WriteGroupIndex(IndexFileName(*output_name), tables.group_index);
  entries.Close();
}

}  // namespace plenthor::tools
