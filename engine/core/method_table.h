// Per-class tables of methods callable by name: delayed calls, animation events and button
// bindings resolve through them, so an unknown name is caught where it is bound.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

class MethodTable {
 public:
  using Fn = std::function<void(Component&)>;

  MethodTable() = default;

  // A table for class C from {name, &C::method} pairs, after the entries of `base`.
  template <class C>
  static MethodTable of(std::initializer_list<std::pair<const char*, void (C::*)()>> entries,
                        const MethodTable* base = nullptr) {
    MethodTable t;
    if (base) t.entries_ = base->entries_;
    for (auto& [name, pm] : entries) {
      auto method = pm;
      t.entries_.push_back({name, [method](Component& c) { (static_cast<C&>(c).*method)(); }});
    }
    return t;
  }

  const Fn* find(std::string_view name) const {
    for (auto& e : entries_)
      if (e.name == name) return &e.fn;
    return nullptr;
  }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.name);
    return out;
  }

  static const MethodTable& empty() {
    static const MethodTable t;
    return t;
  }

 private:
  struct Entry {
    std::string name;
    Fn fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine

// Declares a component's type name and its table of named methods (defined with
// GS_METHODS in the .cpp, or inline).
#define GS_COMPONENT(Class)                                              \
 public:                                                                 \
  static constexpr std::string_view kTypeName = #Class;                  \
  std::string_view typeName() const override { return kTypeName; }      \
  const ::engine::MethodTable& methods() const override;                 \
                                                                         \
 private:

// GS_METHODS(Class, {"Name", &Class::Name}, ...) defines Class::methods().
#define GS_METHODS(Class, ...)                                                     \
  const ::engine::MethodTable& Class::methods() const {                            \
    static const ::engine::MethodTable table = ::engine::MethodTable::of<Class>({__VA_ARGS__}); \
    return table;                                                                  \
  }
#define GS_NO_METHODS(Class) \
  const ::engine::MethodTable& Class::methods() const { return ::engine::MethodTable::empty(); }
