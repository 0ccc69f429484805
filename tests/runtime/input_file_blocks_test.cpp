// The block reads of InputFile that the fast paths use: ReadSome, large reads that bypass the
// buffer, and whole records handed over in batches, each mixed with the single-byte reads and
// seeks they sit beside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/runtime/mixed_reads.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::TempFolder;

// Random steps of every kind of read and seek, each checked against the content at the position.
TEST(InputFileBlocks, MixedReadsAndSeeksGiveTheBytesAtThePosition) {
  TempFolder folder;
  const std::string content = InputContent(300000);
  InputFile file(folder.Write("data", content));
  // The fixed seed gives the same 3000 steps on each run, so a failure can be repeated. A failed
  // ASSERT in the helper returns only from the helper, so a check added after this call would
  // still run.
  ExpectMixedReadsGiveContent(file, content, 67);
}

TEST(InputFileBlocks, ReadsPastTheEndFailAsBefore) {
  TempFolder folder;
  InputFile file(folder.Write("data", InputContent(70000)));
  std::vector<std::uint8_t> bytes(70001);
  EXPECT_THROW(file.Read(bytes), InOutError) << "a large read that the file cannot fill";
  // Puts the position exactly at the end, whatever the failed read did to it. There ReadSome must
  // throw instead of returning 0, unless the span is empty and asks for nothing.
  file.Seek(70000);
  EXPECT_THROW(file.ReadSome(bytes), InOutError);
  EXPECT_EQ(file.ReadSome(std::span<std::uint8_t>()), 0u);
}

struct Batch {
  std::string bytes;
  bool cut_short;
  bool operator==(const Batch&) const = default;
};

// Collects what each callback receives, copying the bytes so that the batches do not depend on the
// span afterwards. The error is caught here so that batches delivered before it are kept; the
// error text stays untouched when nothing is thrown.
std::vector<Batch> ReadRecords(InputFile& file, std::uint64_t count, std::size_t record_bytes, std::string& error) {
  std::vector<Batch> batches;
  try {
    file.ReadRecords(count, record_bytes, [&](std::span<const std::uint8_t> bytes, bool cut_short) {
      batches.push_back({std::string(bytes.begin(), bytes.end()), cut_short});
    });
  } catch (const InOutError& failure) {
    error = failure.what();
  }
  return batches;
}

TEST(InputFileBlocks, RecordsComeWholeAndACutShortOneIsFlagged) {
  TempFolder folder;
  const std::string content = InputContent(200000);
  for (std::size_t record_bytes : {1u, 4u, 8u, 7u, 65536u, 100000u}) {
    for (std::size_t cut : {content.size(), std::size_t{0}, std::size_t{65536}, std::size_t{131075}}) {
      const std::string name = folder.Write("records", content);
      InputFile file(name);
      file.Seek(3);
      // Cut while the file is open, so the count below, taken from the full length, can ask for
      // records that are no longer there.
      std::filesystem::resize_file(name, cut);
      const std::uint64_t count = (content.size() - 3) / record_bytes;
      std::string error;
      const std::vector<Batch> batches = ReadRecords(file, count, record_bytes, error);

      std::string whole;
      for (std::size_t i = 0; i < batches.size(); ++i) {
        const bool last = i + 1 == batches.size();
        if (batches[i].cut_short) {
          ASSERT_TRUE(last) << "a cut-short record ends the reading";
          ASSERT_LT(batches[i].bytes.size(), record_bytes);
        } else {
          ASSERT_EQ(batches[i].bytes.size() % record_bytes, 0u) << "whole records only";
          ASSERT_FALSE(batches[i].bytes.empty());
        }
        whole += batches[i].bytes;
      }
      // With 8-byte records and a cut at 65536, 65533 bytes are readable: 8191 whole records and 5
      // bytes of the next. A cut at 0 is handled apart because 0 - 3 would wrap to a huge unsigned
      // number.
      const std::size_t readable = cut > 3 ? std::min<std::size_t>(cut - 3, count * record_bytes) : 0;
      EXPECT_EQ(whole, content.substr(3, readable)) << record_bytes << " cut at " << cut;
      const bool fails = readable < count * record_bytes;
      EXPECT_EQ(error, fails ? "Read beyond end of file" : "") << record_bytes << " cut at " << cut;
      // A failed reading must end with a flagged batch even if the cut falls between records.
      // One-byte records leave no partial record, so that batch is empty.
      EXPECT_EQ(!batches.empty() && batches.back().cut_short, fails) << record_bytes << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace plenthor::runtime
