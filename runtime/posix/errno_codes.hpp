// errno values of failed system calls, turned into the codes of file operations users see.
#pragma once

namespace plenthor::runtime {

// Maps an errno value of a failed system call to the code of a file operation.
int InOutCodeFromErrno(int error_number);

// Throws the error that belongs to an errno value: the InOutError of its code, except for EISDIR,
// a folder where a file belongs, whose text says so.
[[noreturn]] void ThrowFromErrno(int error_number);

}  // namespace plenthor::runtime
