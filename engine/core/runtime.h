// The runtime: owns every game object, runs the frame, loads scenes, schedules timed
// sequences and delayed calls, and hosts services (physics, navigation, tweens, ...).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

// A service hooked into the frame. Each is created on first use, one per runtime.
class System {
 public:
  virtual ~System() = default;
  virtual void fixedStep(float /*dt*/) {}  // after every component's FixedUpdate
  virtual void earlyUpdate() {}            // before any component's Update (pointer input)
  virtual void update() {}                 // after Update, timed sequences and delayed calls
  virtual void lateUpdate() {}             // after LateUpdate, before destruction
  virtual void endFrame() {}               // last in the frame: commit, draw, play
  virtual void sceneUnloaded() {}          // the current scene's objects are gone
};

// An object template: a factory that builds a fresh subtree and returns its root.
struct ObjectTemplate {
  std::string name;
  std::function<GameObject*()> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

using SceneBuilder = std::function<void()>;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool exists();

  // --- Scenes --------------------------------------------------------------------------
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Loads at the end of the current frame (or the next one, when called between frames).
  void LoadScene(std::string_view name);
  // Loads at once; only between frames (start-up and tests).
  bool loadSceneNow(std::string_view name);
  // Ends the current scene's objects now, kept ones aside; only between frames (before
  // something they read changes under them, such as the open store).
  void unloadSceneNow();
  const std::string& activeSceneName() const { return sceneName_; }
  int activeSceneId() const { return sceneId_; }
  bool loadPending() const { return !pendingScene_.empty(); }

  // --- Frame ---------------------------------------------------------------------------
  void step(float realDeltaSeconds);
  void stepFrames(int frames, float realDeltaSeconds);
  // Steps frames of `frameSeconds` until `seconds` of real (unscaled) time have passed.
  void runFor(double seconds, float frameSeconds = 1.0f / 60.0f);
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Objects -------------------------------------------------------------------------
  GameObject* createObject(std::string name);
  GameObject* instantiate(const ObjectTemplate& tpl, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  void destroy(GameObject* go, float delaySeconds = 0);
  void destroy(Component* c, float delaySeconds = 0);
  // Ends the object now (OnDisable, OnDestroy, handles read none); memory is freed at the
  // next safe point of the frame.
  void destroyImmediate(GameObject* go);
  void dontDestroyOnLoad(GameObject* go);

  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    const TypeList& list = ofType(typeSlot<T>(), &castTo<T>);
    std::vector<T*> out;
    for (size_t i = 0; i < list.comps.size(); ++i)
      if (usable(list.comps[i], includeInactive)) out.push_back(static_cast<T*>(list.casts[i]));
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    const TypeList& list = ofType(typeSlot<T>(), &castTo<T>);
    for (size_t i = 0; i < list.comps.size(); ++i)
      if (usable(list.comps[i], includeInactive)) return static_cast<T*>(list.casts[i]);
    return nullptr;
  }
  // Every live object, in creation order.
  std::vector<GameObject*> objects() const;

  // Objects created inside a build scope wake (Awake, OnEnable) together when the outermost
  // scope ends, so a scene's or template's components all exist before any Awake.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& rt) : rt_(rt) { ++rt_.buildDepth_; }
    ~BuildScope() { rt_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Runtime& rt_;
  };

  // --- Services ------------------------------------------------------------------------
  template <class S>
  S& service() {
    if (S* found = findService<S>()) return *found;
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    systems_.push_back(s.get());
    const std::size_t slot = typeSlot<S>();
    if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
    services_[slot] = s.get();
    ownedServices_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  S* findService() const {
    const std::size_t slot = typeSlot<S>();
    return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
  }
  // Counts the runtimes made in this process: what one run learnt tells another nothing.
  std::uint64_t serial() const { return serial_; }

  // --- Timed sequences and delayed calls (used through Component) ----------------------
  RoutineId startRoutine(Component* owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Component* owner);
  bool routineRunning(RoutineId id) const;
  int runningRoutineCount() const;
  // Routines still listed as running whose owner has gone (none once they have been resumed).
  int routinesOfDestroyedOwners() const;

  void invoke(Component* target, std::string name, Micros delay, Micros repeat);
  void cancelInvoke(const Component* target, std::string_view name);  // empty name: all
  bool isInvoking(const Component* target, std::string_view name) const;
  // A game-time delayed action tied to an object's life.
  void schedule(const Object* owner, Micros delay, std::function<void()> fn);

 private:
  friend class GameObject;
  friend class Component;
  friend WaitAwaiter startChildRoutine(Routine&&, Component*);

  struct RoutineEntry {
    RoutineId id;
    Routine::Handle h;
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    bool cancelled = false;
  };
  struct Delayed {
    std::uint64_t seq;
    Micros due;
    Micros repeat;
    std::shared_ptr<LifeToken> life;
    const Component* invoker;  // set for calls by name
    std::string name;
    std::function<void()> fn;
  };

  static bool usable(const Component* c, bool includeInactive);
  // The components of one type, live or not yet collected, in creation order, with each
  // one's cast: kept until the component list next changes, since a scan casts every
  // component and the lookups come many times a frame.
  struct TypeList {
    std::uint64_t generation = 0;
    std::vector<Component*> comps;
    std::vector<void*> casts;
  };
  using Cast = void* (*)(Component*);
  template <class T>
  static void* castTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  const TypeList& ofType(std::size_t slot, Cast cast) const;
  void attach(Component* c);
  void endBuild();
  void wake(Component* c);
  void refreshState(GameObject& go);
  void setEnabledState(Component* c, bool on);
  void tryAwake(Component* c);
  void endComponent(Component* c);
  void destroyNow(GameObject* go);
  void processDestroyQueue();
  void collectGarbage();
  // The components one walk of the frame visits, in creation order. Changes during a walk
  // keep the order a walk over every component would have: one listed ahead of the walk's
  // place (and older than the walk) is still visited, one behind waits for the next frame.
  class WalkList {
   public:
    explicit WalkList(unsigned char bit) : bit_(bit) {}
    void insert(Component* c);
    void remove(Component* c);
    void eraseDead();
    void clear() { items_.clear(); }
    template <class Visit>
    void walk(std::uint64_t newestOrder, Visit visit);

   private:
    unsigned char bit_;
    std::vector<Component*> items_;
    bool walking_ = false;
    long at_ = 0, end_ = 0;
    std::uint64_t newest_ = 0;
  };
  static constexpr unsigned char kListedStart = 8;
  void listForPhases(Component* c);
  void unlistFromPhases(Component* c);
  void unloadScene();
  void resumeRoutines();
  bool routineReady(const RoutineEntry& e) const;
  void runDelayed();
  void resumeEntry(RoutineId id);
  RoutineEntry* findRoutine(RoutineId id);
  const RoutineEntry* findRoutine(RoutineId id) const;

  Clock clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> comps_;
  std::uint64_t compsGeneration_ = 1;  // bumped at every change of comps_
  mutable std::vector<TypeList> typeLists_;  // by typeSlot
  // The per-frame walks, each in creation order: components not started yet, and those
  // whose class may have an Update, FixedUpdate or LateUpdate (dropped once it shows empty).
  // Enabled components not started yet, and started enabled ones whose class may have an
  // Update, FixedUpdate or LateUpdate (one leaves a list once its method shows empty).
  WalkList startQueue_{kListedStart};
  WalkList updaters_{1}, fixedUpdaters_{2}, lateUpdaters_{4};
  std::uint64_t nextOrder_ = 1;
  std::vector<Handle<Component>> pendingWake_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  int buildDepth_ = 0;
  bool garbage_ = false;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  int sceneId_ = 1;
  bool inFrame_ = false;
  bool quitRequested_ = false;

  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutineId_ = 1;
  bool routinesDirty_ = false;
  std::vector<Delayed> delayed_;
  std::uint64_t nextDelayedSeq_ = 1;

  // Services and lists of components by type: each type is given its own index the first
  // time it is asked for, the same in every runtime, so a look-up (many a frame) is one index.
  static std::size_t nextTypeSlot();
  template <class T>
  static std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
  }
  std::vector<System*> services_;
  std::uint64_t serial_ = 0;
  std::vector<std::unique_ptr<System>> ownedServices_;
  std::vector<System*> systems_;
};

// --- The calls game code makes ---------------------------------------------------------
GameObject* Instantiate(const ObjectTemplate& tpl, Vec3 position, Quat rotation = Quat::identity(),
                        Transform* parent = nullptr);
void Destroy(GameObject* go, float delaySeconds = 0);
void Destroy(Component* c, float delaySeconds = 0);
void DestroyImmediate(GameObject* go);
void DontDestroyOnLoad(GameObject* go);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::current().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::current().findObjectsOfType<T>(includeInactive);
}

class SceneManager {
 public:
  static void LoadScene(std::string_view name) { Runtime::current().LoadScene(name); }
  static const std::string& activeSceneName() { return Runtime::current().activeSceneName(); }
};

class Application {
 public:
  static void Quit() { Runtime::current().requestQuit(); }
};

}  // namespace engine
