// errno values of failed system calls, turned into the codes of file operations users see.
#pragma once

namespace plenthor::runtime {

// Maps an errno value of a failed system call to the code of a file operation.
int InOutCodeFromErrno(int error_number);

// Throws the InOutError that belongs to an errno value.
[[noreturn]] void ThrowFromErrno(int error_number);

}  // namespace plenthor::runtime
