// Loads a built deliverable the way a host does and looks its exports up by their exact names.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace notes::test {

// Directory of the built shared libraries, set by the build.
inline std::string libraryPath(const std::string& name) {
  return std::string(NOTES_LIBRARY_DIR) + "/lib" + name + ".so";
}

class Library {
 public:
  explicit Library(const std::string& name) : handle_(dlopen(libraryPath(name).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error("cannot load " + name + ": " + dlerror());
  }
  ~Library() {
    if (handle_) dlclose(handle_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The export `symbol` as a function pointer of type F; throws when the name is not exported.
  template <typename F>
  F get(const std::string& symbol) const {
    void* p = dlsym(handle_, symbol.c_str());
    if (!p) throw std::runtime_error("missing export " + symbol);
    return reinterpret_cast<F>(p);
  }

  bool has(const std::string& symbol) const { return dlsym(handle_, symbol.c_str()) != nullptr; }

 private:
  void* handle_;
};

}  // namespace notes::test
