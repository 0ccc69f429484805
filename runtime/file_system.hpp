// Existence and identity tests, deletion and path splitting.
#pragma once

#include <cstddef>
#include <string>

namespace plenthor::runtime {

// True when a file, not a folder, of that name exists now; a named pipe counts, a device does not.
bool FileExists(const std::string& name);

// True when a folder of that name exists now ("" is the current folder, which always does).
bool FolderExists(const std::string& name);

// Deletes a file; reports nothing of its own, the result only says whether it went.
bool DeleteFile(const std::string& name);

// Deletes what the name stands for when it is a file or a link (even one that leads nowhere),
// so that a file then created under the name is a new one; a device or a folder is left alone.
// Reports nothing of its own.
void DeleteFileOrLink(const std::string& name);

// True when the name, its links followed, reaches something that exists and is no regular file: a
// device (/dev/null, NUL), a pipe or FIFO, a folder; also, on POSIX, a name in /dev or /proc such
// as /dev/stdout, whatever it leads to. An output of that name is written where it is instead of
// being replaced by a new file.
bool IsWrittenInPlace(const std::string& name);

// Renames the file `from` to `to`, replacing what `to` named (a file or a link, never followed).
// A failure raises InOutError.
void RenameOver(const std::string& from, const std::string& to);

// The longest name, in bytes of UTF-8, that a file in `folder` ("" for the current one) may have.
std::size_t LongestFileName(const std::string& folder);

// True when the name reaches something that is neither a file, a folder nor a pipe: a terminal,
// /dev/zero, NUL. Such an input has no end; see kNotFileOrPipeText.
bool IsDevice(const std::string& name);

// Raises the "not a file or a pipe" error, naming `input`, when it is a device: for commands that
// create their output before they open their input.
void RefuseDeviceInput(const std::string& input);

// Raises "The output file is the input file: OUTPUT" when both names reach the same file or
// spell the same path: writing the output would destroy the input. Called before the output is
// created or truncated.
void RequireDistinctOutput(const std::string& input, const std::string& output);

// True when both names exist and reach the same file (same device and inode), however spelt:
// through a link, "..", or a relative and an absolute path.
bool SameFile(const std::string& a, const std::string& b);

// True when both names spell the same path once made absolute and normalized, whether or not
// a file of that name exists.
bool SamePath(const std::string& a, const std::string& b);

// The absolute folder of an existing file, with its drive on Windows ("C:\art") and no trailing
// separator but at a root ("/", "C:\", or "\" for a path without a drive). A path that names no
// file, or whose folder cannot be entered, raises InOutError. The current directory is untouched.
std::string FolderOfFile(const std::string& path);

}  // namespace plenthor::runtime
