// The generic scene singleton: finds or creates the one component of type T and keeps it
// across scene loads; once a T is destroyed the run is "quitting" for T and Instance gives
// none. Also the four forms of static instance fields the managers use.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/engine.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (quitting()) {
      engine::Log::Warning("[Singleton] Instance '" + std::string(T::kTypeName) +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(lock());
    if (!_instance) {
      auto all = engine::FindObjectsOfType<T>();
      if (!all.empty()) _instance = all.front();
      if (all.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
      } else if (all.empty()) {
        engine::GameObject* holder = engine::GameObject::Create("(singleton) " + std::string(T::kTypeName));
        _instance = holder->template AddComponent<T>();
        engine::DontDestroyOnLoad(holder);
      } else {
        engine::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject().name());
      }
    }
    return _instance.get();
  }

  void Create() {}

  void OnDestroy() override {
    applicationIsQuitting = true;
    quitRun_ = engine::Runtime::current().serial();
  }

  // The quitting state lasts for the run; a new run (a test, a benchmark's next session)
  // starts clean, on its own or when asked.
  static void ResetForNewRun() {
    applicationIsQuitting = false;
    _instance = nullptr;
  }
  static bool quitting() {
    if (applicationIsQuitting && engine::Runtime::exists() && engine::Runtime::current().serial() != quitRun_)
      ResetForNewRun();
    return applicationIsQuitting;
  }

 private:
  static std::mutex& lock() {
    static std::mutex m;
    return m;
  }
  static inline engine::Handle<T> _instance;
  static inline bool applicationIsQuitting = false;
  static inline std::uint64_t quitRun_ = 0;  // the runtime it quit in
};

// The four forms in which a manager stores itself in its static field when created.
namespace instance_field {

// Last one wins: the field always holds the newest.
template <class T>
void LastOneWins(engine::Handle<T>& field, T* self) {
  field = self;
}

// First one wins: a later copy is left alone and keeps running.
template <class T>
void FirstOneWins(engine::Handle<T>& field, T* self) {
  if (!field) field = self;
}

// First one wins, and the object survives scene loads.
template <class T>
void FirstOneWinsKept(engine::Handle<T>& field, T* self) {
  if (!field) field = self;
  engine::DontDestroyOnLoad(&self->gameObject());
}

// First one wins, later copies are destroyed, and the object survives scene loads.
// Returns false for a copy that is being destroyed.
template <class T>
bool FirstOneWinsCopiesDestroyed(engine::Handle<T>& field, T* self) {
  bool first = !field;
  if (first)
    field = self;
  else if (field.get() != self)
    engine::Destroy(&self->gameObject());
  engine::DontDestroyOnLoad(&self->gameObject());
  return first || field.get() == self;
}

}  // namespace instance_field
