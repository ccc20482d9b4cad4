// A shared library opened on first use, and the symbols taken from it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace desktop::sdl {

class Library {
 public:
  Library(const char* soname, std::vector<const char*> functions);
  // The symbol, or null; the library is opened on the first call.
  void* symbol(const char* name);
  // The symbol; stops the program with the reason when it cannot be had.
  void* require(const char* name);
  // True when the library opens and has every function of its list.
  bool complete(std::string& why);

 private:
  bool open();
  const char* soname_;
  std::vector<const char*> functions_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::string error_;
};

Library& SdlLibrary();
Library& MixerLibrary();

}  // namespace desktop::sdl
