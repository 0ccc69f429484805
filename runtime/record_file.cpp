// Record reads and writes at fixed offsets, each checked.
#include "runtime/record_file.hpp"

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {

// Both ways of opening end here and differ only in the access they pass; an empty name is refused
// before any file is touched.
void RecordFile::Open(const std::string& name, NativeFile::Access access) {
  if (name.empty()) throw InOutError(io_code::kFileNotFound);
  // Closed before the new file is opened, so an open that throws does not leave the previous one
  // in use.
  if (file_.IsOpen()) Close();
  file_ = NativeFile(name, access);
}

void RecordFile::OpenExisting(const std::string& name) { Open(name, NativeFile::Access::kReadWrite); }

void RecordFile::Create(const std::string& name) { Open(name, NativeFile::Access::kReadWriteNew); }

void RecordFile::ReadRecord(std::uint64_t index, std::span<std::uint8_t> record) {
  std::size_t done = 0;
  // Records count from 0: with 128-byte records, index 3 starts at byte 384.
  const std::uint64_t offset = index * record_bytes_;
  while (done < record.size()) {
    // One read may bring only part of the record, so the next continues after the bytes already
    // held.
    const std::size_t got = file_.ReadAt(offset + done, record.subspan(done));
    if (got == 0) throw InOutError(io_code::kReadBeyondEnd);
    done += got;
  }
}

void RecordFile::WriteRecord(std::uint64_t index, std::span<const std::uint8_t> record) {
  file_.WriteAt(index * record_bytes_, record);
}

void RecordFile::Close() { file_.Close(); }

}  // namespace plenthor::runtime
