#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tavrelo {

// Every error the core raises. Messages are UTF-8 and meant for the user: the desktop program shows them
// in an error box, the command line prints them. File names in messages are quoted with «».
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file could not be opened, read, written, renamed or deleted.
class IoError : public Error {
 public:
  using Error::Error;
};

// A value in a file or a field could not be read as what it must be (an order field that is not an integer).
class ConversionError : public Error {
 public:
  using Error::Error;
};

// A file name for messages: UTF-8, as the file system holds it.
std::string DisplayName(const std::filesystem::path& path);

// Why a system call failed, in Russian for the causes a user meets (a missing file, no permission, a full
// disk, a folder where a file was expected), else in the system's own words.
std::string ErrorCause(int error);

}  // namespace tavrelo
