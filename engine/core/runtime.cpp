// The frame loop. One frame, in this order:
//  1. components not yet started (enabled, on active objects) get Start;
//  2. zero or more fixed steps of 0.02 s game time, each: FixedUpdate of every component,
//     then the services' fixed step (physics step, then trigger contacts);
//  3. the services' early update (pointer input on the UI); Update of every component;
//     then timed sequences whose wait is over; then delayed calls that are due; then the
//     services' update (tweens, navigation agents);
//  4. LateUpdate; the services' late update; then objects whose destruction was asked are
//     destroyed and freed;
//  5. the services' end of frame (saved progress commit, drawing, sound); then a scene load
//     that was asked for this frame.
// Objects created during a walk are not visited by it; destroyed ones are skipped and freed
// only between phases. Awake and OnEnable run when a component is added, except inside a
// build scope (scene load, template), where all wake together at the scope's end.
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// The free functions at the end of the file reach the engine through this pointer, so it holds the
// one runtime between its constructor and the last line of its destructor.
Runtime* g_current = nullptr;
// At 0.02 s a step, one frame simulates at most 0.32 s of game time.
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

Runtime::Runtime() {
  GS_ASSERT(g_current == nullptr, "only one Runtime may exist at a time");
  g_current = this;
  static std::uint64_t made = 0;
  serial_ = ++made;
}

std::size_t Runtime::nextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

Runtime::~Runtime() {
  // Every object ends (OnDisable, OnDestroy) while the services still exist.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    // A child ends with its parent, so the walk starts from roots. The size is reread each turn
    // because an OnDestroy may append new objects, and these are then ended too.
    if (go->alive() && !go->transform().parent()) destroyNow(go);
  }
  // The coroutine frames go while the objects are still in memory, since their locals may refer to
  // them.
  for (auto& e : routines_)
    if (e.h) e.h.destroy();
  routines_.clear();
  delayed_.clear();
  comps_.clear();
  ++compsGeneration_;
  typeLists_.clear();
  startQueue_.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  lateUpdaters_.clear();
  objects_.clear();
  systems_.clear();
  // Services go in reverse order of creation.
  services_.clear();
  while (!ownedServices_.empty()) ownedServices_.pop_back();
  // Cleared last, so that destructors of objects and services can still call current().
  g_current = nullptr;
}

Runtime& Runtime::current() {
  GS_ASSERT(g_current != nullptr, "no Runtime exists: create one before using the engine");
  return *g_current;
}
bool Runtime::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------------------------------
// [SECTION] Scenes

void Runtime::registerScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Runtime::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> Runtime::sceneNames() const {
  std::vector<std::string> out;
  for (auto& [n, b] : scenes_) out.push_back(n);
  return out;
}

void Runtime::LoadScene(std::string_view name) {
  if (!hasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered and cannot be loaded.");
    return;
  }
  // A second request in the same frame replaces the first.
  pendingScene_ = std::string(name);
}

bool Runtime::loadSceneNow(std::string_view name) {
  GS_ASSERT(!inFrame_, "loadSceneNow is for start-up and tests; use LoadScene during a frame");
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Scene '" + std::string(name) + "' is not registered and cannot be loaded.");
    return false;
  }
  // Cleared before anything is unloaded, so a LoadScene made by an OnDestroy or by the builder is
  // kept and served at the end of the next frame.
  pendingScene_.clear();
  unloadScene();
  // Raised between unloading and building: createObject stamps new objects with the new id, while
  // kept objects retain the one they were made with.
  ++sceneId_;
  sceneName_ = it->first;
  SceneBuilder builder = it->second;  // a builder may register scenes
  {
    // The scope closes before the return, so the Awake and OnEnable calls of the new scene have
    // run by then, and they already read the new scene name and id.
    BuildScope scope(*this);
    builder();
  }
  return true;
}

void Runtime::unloadSceneNow() {
  GS_ASSERT(!inFrame_, "unloadSceneNow is only for between frames");
  pendingScene_.clear();
  unloadScene();
}

void Runtime::unloadScene() {
  // The roots are gathered first because destroyNow runs callbacks that may grow objects_. The
  // pointers hold until collectGarbage below, and a root already ended by another's OnDestroy is
  // passed over by destroyNow.
  std::vector<GameObject*> roots;
  for (auto& go : objects_)
    if (go->alive() && !go->persistent_ && !go->transform().parent()) roots.push_back(go.get());
  for (GameObject* go : roots) destroyNow(go);
  // Delayed calls and routines of ended components are dropped with them.
  collectGarbage();
  for (System* s : systems_) s->sceneUnloaded();
}

// ---------------------------------------------------------------------------------------
// [SECTION] Frame

void Runtime::stepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) step(dt);
}

void Runtime::runFor(double seconds, float frameSeconds) {
  // Whole frames are run, so the last one may pass the end time. A quit request stops the loop
  // early.
  Micros end = clock_.realNow + toMicros(seconds);
  while (clock_.realNow < end && !quitRequested_) step(frameSeconds);
}

// Listing twice has no effect, because listed_ holds one bit for each list. A phase whose method
// has shown empty is refused too; the start list is exempt from that test.
void Runtime::WalkList::insert(Component* c) {
  if (c->listed_ & bit_) return;
  if (bit_ != kListedStart && (c->keepsEmpty_ & bit_)) return;
  c->listed_ |= bit_;
  auto it = std::lower_bound(items_.begin(), items_.end(), c,
                             [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  const long pos = it - items_.begin();
  items_.insert(it, c);
  if (!walking_) return;
  // Landing at or before the current place pushes the current item one slot on, so both marks
  // follow it. With orders 1, 4, 6, 8 and the walk at index 2 (order 6), inserting 5 moves 6 to
  // index 3; without the shift 6 would be visited twice.
  if (pos <= at_) {
    ++at_;
    ++end_;
  } else if (c->order_ <= newest_) {
    ++end_;
  }
}

void Runtime::WalkList::remove(Component* c) {
  if (!(c->listed_ & bit_)) return;
  c->listed_ &= static_cast<unsigned char>(~bit_);
  auto it = std::lower_bound(items_.begin(), items_.end(), c,
                             [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  if (it == items_.end() || *it != c) return;
  const long pos = it - items_.begin();
  items_.erase(it);
  if (!walking_) return;
  // Stepping back makes the loop's increment land on the item that followed. With orders 1, 4, 6,
  // 8 and the walk at index 1, removing 4 sets at_ to 0, and the next visit is index 1, now order
  // 6. Removing the first item during its own visit takes at_ to -1, which is why it is signed.
  if (pos <= at_) {
    --at_;
    --end_;
  } else if (pos < end_) {
    --end_;
  }
}

// This does not adjust at_ and end_, so it must not run during a walk. Ended components stay
// listed until it is called, which is why the visitors in step test destroyed_.
void Runtime::WalkList::eraseDead() {
  std::erase_if(items_, [](const Component* c) { return c->destroyed_; });
}

template <class Visit>
void Runtime::WalkList::walk(std::uint64_t newestOrder, Visit visit) {
  // Each item is fetched by index, since a visit may insert into or remove from items_ and move
  // its storage. The marks are members so that insert and remove can correct them; one list
  // therefore cannot be walked from inside its own walk.
  walking_ = true;
  newest_ = newestOrder;
  end_ = static_cast<long>(items_.size());
  for (at_ = 0; at_ < end_; ++at_) visit(items_[static_cast<size_t>(at_)]);
  walking_ = false;
}

void Runtime::listForPhases(Component* c) {
  updaters_.insert(c);
  fixedUpdaters_.insert(c);
  lateUpdaters_.insert(c);
}

void Runtime::unlistFromPhases(Component* c) {
  updaters_.remove(c);
  fixedUpdaters_.remove(c);
  lateUpdaters_.remove(c);
}

void Runtime::step(float realDeltaSeconds) {
  GS_ASSERT(!inFrame_, "Runtime::step called from inside a frame");
  inFrame_ = true;
  clock_.advance(toMicros(realDeltaSeconds));

  // 1. Start.
  const std::uint64_t newest = nextOrder_ - 1;
  // Each visit removes its own component, so the queue drains as it is walked. One created by a
  // Start has an order above newest and waits for the next frame.
  startQueue_.walk(newest, [this](Component* c) {
    startQueue_.remove(c);
    if (c->destroyed_ || !c->enabledState_ || c->started_) return;
    // Set before the call, so a Start that disables and re-enables its own component sends it to
    // the phase lists and not back to the start queue.
    c->started_ = true;
    c->Start();
    // Listing comes after Start, so the component can take part in the fixed steps and Update of
    // this same frame. If Start already caused it to be listed, the insert does nothing.
    if (c->enabledState_ && !c->destroyed_) listForPhases(c);
  });

  // 2. Fixed steps.
  int steps = 0;
  // Time short of a whole step stays for the next frame: 0.05 s accumulated gives two steps and
  // leaves 0.01 s.
  while (clock_.fixedAccumulator >= clock_.fixedStep) {
    clock_.fixedAccumulator -= clock_.fixedStep;
    // A backlog of 0.5 s runs 16 steps; the 17th pass drops the 0.18 s that is left.
    if (++steps > kMaxFixedStepsPerFrame) {
      clock_.fixedAccumulator = 0;  // a very long frame: drop the backlog, do not spiral
      break;
    }
    clock_.inFixedStep = true;
    fixedUpdaters_.walk(nextOrder_ - 1, [this](Component* c) {
      if (c->destroyed_ || !c->enabledState_) return;
      c->FixedUpdate();
      // The flag is read after the call, so a method showing empty costs one call before its
      // component leaves the list.
      if (c->keepsEmpty_ & Component::kEmptyFixedUpdate) fixedUpdaters_.remove(c);
    });
    float dt = static_cast<float>(toSeconds(clock_.fixedStep));
    // Indexed, here and in the loops below, because a component or service may create a service on
    // first use and grow systems_. The newcomer is then reached in the same loop.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(dt);
    clock_.inFixedStep = false;
  }

  // 3. Update, timed sequences, delayed calls, services.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->earlyUpdate();
  updaters_.walk(nextOrder_ - 1, [this](Component* c) {
    if (c->destroyed_ || !c->enabledState_) return;
    c->Update();
    if (c->keepsEmpty_ & Component::kEmptyUpdate) updaters_.remove(c);
  });
  resumeRoutines();
  runDelayed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->update();

  // 4. LateUpdate, then destruction.
  lateUpdaters_.walk(nextOrder_ - 1, [this](Component* c) {
    if (c->destroyed_ || !c->enabledState_) return;
    c->LateUpdate();
    if (c->keepsEmpty_ & Component::kEmptyLateUpdate) lateUpdaters_.remove(c);
  });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateUpdate();
  // Ending and freeing are separate steps: the queues run OnDisable and OnDestroy first, and
  // memory goes only when no walk or callback of the frame still holds a pointer.
  processDestroyQueue();
  collectGarbage();

  // 5. End of frame, then a pending scene load.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
  // Must come before the load, since loadSceneNow asserts that no frame is running.
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadSceneNow(name);
  }
}

// ---------------------------------------------------------------------------------------
// [SECTION] Objects

GameObject* Runtime::createObject(std::string name) {
  // The vector owns objects through pointers, so the address returned stays valid while the list
  // grows.
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), sceneId_)));
  return objects_.back().get();
}

GameObject* Runtime::instantiate(const ObjectTemplate& tpl, Vec3 position, Quat rotation,
                                 Transform* parent) {
  GS_ASSERT(static_cast<bool>(tpl.build), "instantiate: the template has no factory");
  GameObject* root = nullptr;
  {
    // The root is parented and placed inside the scope, so Awake finds it in its final position.
    // Within an outer scope, such as a scene load, waking waits for that one to end.
    BuildScope scope(*this);
    root = tpl.build();
    GS_ASSERT(root != nullptr, "instantiate: the template's factory returned no object");
    if (parent) root->transform().SetParent(parent, false);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  }
  return root;
}

std::vector<GameObject*> Runtime::objects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->alive()) out.push_back(go.get());
  return out;
}

void Runtime::destroy(GameObject* go, float delaySeconds) {
  if (!go || !go->alive()) return;
  if (delaySeconds > 0) {
    // The object may end before the delay is over. The handle then reads none, and the owner's
    // life token makes runDelayed drop the call. The delay counts in game time.
    Handle<GameObject> h(go);
    schedule(go, toMicros(delaySeconds), [this, h] {
      if (GameObject* g = h.get()) destroy(g);
    });
    return;
  }
  // Further requests for an object already queued are ignored. It stays alive until the queue is
  // processed, so one destroyed in Update still gets its LateUpdate.
  if (go->destroyQueued_) return;
  go->destroyQueued_ = true;
  destroyQueue_.push_back(go);
}

void Runtime::destroy(Component* c, float delaySeconds) {
  if (!c || !c->alive()) return;
  if (delaySeconds > 0) {
    Handle<Component> h(c);
    schedule(c, toMicros(delaySeconds), [this, h] {
      if (Component* t = h.get()) destroy(t);
    });
    return;
  }
  // No queued flag is needed here: a component queued twice is ended by the first entry, and the
  // second handle reads none.
  componentDestroyQueue_.push_back(c);
}

void Runtime::destroyImmediate(GameObject* go) {
  if (go && go->alive()) destroyNow(go);
}

void Runtime::dontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // unloadScene tests persistence on roots alone, so the mark goes on the top of the hierarchy,
  // which keeps the whole tree.
  Transform* root = go->transform().root();
  root->gameObject().persistent_ = true;
}

void Runtime::processDestroyQueue() {
  // Destruction may ask for more destruction; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Each batch is taken out before it is run, because callbacks may add to the queue. Handles
    // cover entries that end earlier in the batch, such as a child ended with its parent.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : comps)
      if (Component* c = h.get()) endComponent(c);
    auto gos = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : gos)
      if (GameObject* go = h.get()) destroyNow(go);
  }
}

// The order matters to the callbacks. OnDisable runs while the component is not yet marked
// destroyed, OnDestroy runs only if Awake did, and markDead comes last so that handles still find
// the component during both. The walk lists are left alone; eraseDead clears them later.
void Runtime::endComponent(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledState_) {
    c->enabledState_ = false;
    c->OnDisable();
  }
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  stopRoutines(c);
  c->markDead();
  garbage_ = true;
}

void Runtime::destroyNow(GameObject* go) {
  if (go->destroyed_) return;
  // Marked before any callback, so a destroy of the same object from its own OnDestroy returns at
  // once, and children can see that their parent is going.
  go->destroyed_ = true;
  for (size_t i = 0; i < go->components_.size(); ++i) endComponent(go->components_[i].get());
  // Children end with their parent; copy, since ending may reparent.
  auto children = go->transform().children();
  for (Transform* t : children) destroyNow(&t->gameObject());
  // Only the top of a destroyed tree has a surviving parent to be detached from. Objects below it
  // keep their links, as they are freed together with their parent.
  if (Transform* p = go->transform().parent(); p && !p->gameObject().destroyed_) {
    p->detachChild(&go->transform());
    go->transform().parent_ = nullptr;
    go->transform().invalidate(true);
  }
  go->transform().markDead();
  go->markDead();
  garbage_ = true;
}

void Runtime::collectGarbage() {
  if (!garbage_) return;
  garbage_ = false;
  auto dead = [](const Component* c) { return c->destroyed_; };
  // Pointers to dead components leave comps_ and the walk lists before the owning lists below free
  // them; testing destroyed_ afterwards would read freed memory. The new generation makes cached
  // type lists rebuild.
  if (std::erase_if(comps_, dead) > 0) ++compsGeneration_;
  startQueue_.eraseDead();
  updaters_.eraseDead();
  fixedUpdaters_.eraseDead();
  lateUpdaters_.eraseDead();
  for (auto& go : objects_) {
    if (go->destroyed_) continue;
    auto& v = go->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
            v.end());
  }
  // Children of a dead parent are dead too, so no live transform points at a freed one.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& g) { return g->destroyed_; }),
                 objects_.end());
  // Routines of ended components: destroy their frames now that no walk is running.
  if (routinesDirty_) {
    routinesDirty_ = false;
    // An entry leaves once it is cancelled or finished. The erase keeps the rest in id order,
    // which findRoutine's binary search needs.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](RoutineEntry& e) {
                                     if (!e.cancelled && !e.h.done()) return false;
                                     e.h.destroy();
                                     return true;
                                   }),
                    routines_.end());
  }
}

// ---------------------------------------------------------------------------------------
// [SECTION] Lifecycle

bool Runtime::usable(const Component* c, bool includeInactive) {
  if (c->destroyed_) return false;
  return includeInactive || c->owner_->activeInHierarchy();
}

const Runtime::TypeList& Runtime::ofType(std::size_t slot, Cast cast) const {
  if (typeLists_.size() <= slot) typeLists_.resize(slot + 1);
  TypeList& list = typeLists_[slot];
  // A new list has generation 0 while compsGeneration_ starts at 1, so the first look-up fills it.
  // Ending a component does not change the generation until it is collected, hence the destroyed_
  // test in usable. The returned reference may dangle after a look-up of another type grows
  // typeLists_.
  if (list.generation == compsGeneration_) return list;
  list.generation = compsGeneration_;
  list.comps.clear();
  list.casts.clear();
  for (Component* c : comps_)
    if (void* t = cast(c)) {
      list.comps.push_back(c);
      list.casts.push_back(t);
    }
  return list;
}

void Runtime::attach(Component* c) {
  comps_.push_back(c);
  ++compsGeneration_;
  // Orders are handed out once and rise with creation; the walk lists sort and search by them.
  c->order_ = nextOrder_++;
  if (buildDepth_ > 0)
    pendingWake_.push_back(c);
  else
    wake(c);
}

void Runtime::endBuild() {
  // Only the outermost scope wakes its components.
  if (--buildDepth_ > 0) return;
  // Taken out first because an Awake may open its own scope, which fills and empties pendingWake_
  // again.
  auto pending = std::move(pendingWake_);
  pendingWake_.clear();
  // Two passes, so the batch gets its Awake calls before this function enables it and runs
  // OnEnable. Handles skip components that one of those calls ended.
  for (auto& h : pending)
    if (Component* c = h.get()) tryAwake(c);
  for (auto& h : pending)
    if (Component* c = h.get(); c && !c->destroyed_)
      setEnabledState(c, c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy());
}

void Runtime::tryAwake(Component* c) {
  // On an inactive object Awake is put off, not lost: refreshState tries again once the object is
  // active.
  if (c->awoken_ || c->destroyed_ || !c->owner_->activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
}

void Runtime::wake(Component* c) {
  tryAwake(c);
  if (!c->destroyed_) setEnabledState(c, c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy());
}

void Runtime::setEnabledState(Component* c, bool on) {
  if (c->enabledState_ == on || c->destroyed_) return;
  // State and lists are updated before the callback, so an OnEnable that disables its component
  // again finds consistent lists. A component not yet started moves in and out of the start queue;
  // a started one moves in and out of the phase lists and gets no second Start.
  c->enabledState_ = on;
  if (on)
    c->started_ ? listForPhases(c) : startQueue_.insert(c);
  else
    c->started_ ? unlistFromPhases(c) : startQueue_.remove(c);
  if (on)
    c->OnEnable();
  else
    c->OnDisable();
}

void Runtime::refreshState(GameObject& go) {
  bool active = go.activeInHierarchy();
  if (!go.destroyed_) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component* c = go.components_[i].get();
      if (c->destroyed_) continue;
      if (buildDepth_ > 0 && !c->awoken_) continue;  // wakes with its build scope
      if (active) tryAwake(c);
      else stopRoutines(c);  // an object switched off ends its components' sequences
      setEnabledState(c, c->awoken_ && c->enabled_ && active);
    }
  }
  // A copy, since OnEnable or OnDisable may reparent objects while the children are visited.
  auto children = go.transform().children();
  for (Transform* t : children) refreshState(t->gameObject());
}

// ---------------------------------------------------------------------------------------
// [SECTION] Timed sequences

RoutineId Runtime::startRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner || owner->destroyed_ || !owner->owner_->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" +
                 (owner ? owner->owner_->name() : std::string("?")) + "' is inactive or destroyed.");
    return {};
  }
  // From here the runtime owns the coroutine frame and must destroy it.
  Routine::Handle h = routine.release();
  RoutineId id{nextRoutineId_++};
  h.promise().id = id;
  h.promise().owner = owner;
  // Listed before its first run, so the body can stop itself or start others. Its id is then
  // already in place, which keeps the list sorted.
  routines_.push_back({id, h, owner, owner->lifeToken()});
  // The body runs to its first wait before the id is returned, so a routine with no wait has
  // already finished by then.
  resumeEntry(id);
  return id;
}

WaitAwaiter startChildRoutine(Routine&& child, Component* owner) {
  Runtime& rt = Runtime::current();
  // The child runs at once, inside the parent's own resume. The parent then waits on the id, and a
  // child that finished or was refused counts as no longer running.
  RoutineId id = rt.startRoutine(owner, std::move(child));
  Wait w;
  w.kind = Wait::Kind::Child;
  w.child = id;
  return WaitAwaiter{std::move(w)};
}

void Runtime::resumeEntry(RoutineId id) {
  RoutineEntry* e = findRoutine(id);
  if (!e || e->cancelled) return;
  // Copy the handle: the routine may start others and grow the list while it runs.
  Routine::Handle h = e->h;
  h.promise().wait = Wait{};
  h.resume();
  if (h.done()) {
    // Looked up again because the list may have moved while the body ran. The finished frame is
    // only marked here and destroyed by collectGarbage.
    if (RoutineEntry* again = findRoutine(id)) again->cancelled = true;
    routinesDirty_ = true;
    garbage_ = true;
  }
}

Runtime::RoutineEntry* Runtime::findRoutine(RoutineId id) {
  // Ids grow with the list, so a binary search finds the entry.
  auto it = std::lower_bound(routines_.begin(), routines_.end(), id.value,
                             [](const RoutineEntry& e, std::uint64_t v) { return e.id.value < v; });
  return it != routines_.end() && it->id == id ? &*it : nullptr;
}
const Runtime::RoutineEntry* Runtime::findRoutine(RoutineId id) const {
  return const_cast<Runtime*>(this)->findRoutine(id);
}

bool Runtime::routineReady(const RoutineEntry& e) const {
  const Wait& w = e.h.promise().wait;
  switch (w.kind) {
    case Wait::Kind::None: return true;
    case Wait::Kind::GameTime: return clock_.gameNow >= w.until;
    case Wait::Kind::RealTime: return clock_.realNow >= w.until;
    // Strictly greater: a wait holding frame 10 is ready when the count reads 11.
    case Wait::Kind::Frame: return clock_.frameCount > w.frame;
    case Wait::Kind::Until: return !w.pred || w.pred();
    // A child started by its parent stands later in the list, so if it finishes during a resume
    // pass the parent notices in the next frame.
    case Wait::Kind::Child: return !routineRunning(w.child);
  }
  return true;
}

void Runtime::resumeRoutines() {
  // The count is fixed at the start: routines started during the pass have already run to their
  // first wait and are next looked at in the following frame.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.cancelled) continue;
    if (!e.ownerLife->alive) {
      e.cancelled = true;
      routinesDirty_ = garbage_ = true;
      continue;
    }
    if (!routineReady(e)) continue;
    resumeEntry(e.id);  // may reallocate routines_: do not touch `e` after this
  }
}

int Runtime::routinesOfDestroyedOwners() const {
  int n = 0;
  for (const RoutineEntry& e : routines_)
    if (!e.cancelled && !e.ownerLife->alive) ++n;
  return n;
}

void Runtime::stopRoutine(RoutineId id) {
  if (RoutineEntry* e = findRoutine(id); e && !e->cancelled) {
    // Only marked, because the routine may be stopping itself and its frame cannot be destroyed
    // while it runs.
    e->cancelled = true;
    routinesDirty_ = garbage_ = true;
  }
}

void Runtime::stopRoutines(const Component* owner) {
  for (auto& e : routines_)
    if (e.owner == owner && !e.cancelled) {
      e.cancelled = true;
      routinesDirty_ = garbage_ = true;
    }
}

bool Runtime::routineRunning(RoutineId id) const {
  const RoutineEntry* e = findRoutine(id);
  return e && !e->cancelled && !e->h.done();
}

int Runtime::runningRoutineCount() const {
  int n = 0;
  for (auto& e : routines_)
    if (!e.cancelled && !e.h.done()) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Delayed calls

void Runtime::invoke(Component* target, std::string name, Micros delay, Micros repeat) {
  const MethodTable::Fn* fn = target->methods().find(name);
  if (!fn) {
    Log::Error("Invoke: " + std::string(target->typeName()) + " has no method named '" + name + "'.");
    GS_ASSERT(false, "a method called by name must be in its class's method table");
    return;
  }
  Handle<Component> h(target);
  auto call = *fn;
  // A negative delay counts as zero. Such a call runs in this frame if runDelayed is still to
  // come, otherwise in the next.
  delayed_.push_back({nextDelayedSeq_++, clock_.gameNow + std::max<Micros>(0, delay), repeat,
                      target->lifeToken(), target, std::move(name), [h, call] {
                        if (Component* c = h.get()) call(*c);
                      }});
}

void Runtime::schedule(const Object* owner, Micros delay, std::function<void()> fn) {
  // With no owner there is no life token, and the call runs whatever objects end. With no invoker
  // set, cancelInvoke on a component does not reach it.
  delayed_.push_back({nextDelayedSeq_++, clock_.gameNow + std::max<Micros>(0, delay), 0,
                      owner ? owner->lifeToken() : nullptr, nullptr, {}, std::move(fn)});
}

void Runtime::cancelInvoke(const Component* target, std::string_view name) {
  std::erase_if(delayed_, [&](const Delayed& d) {
    return d.invoker == target && (name.empty() || d.name == name);
  });
}

bool Runtime::isInvoking(const Component* target, std::string_view name) const {
  for (auto& d : delayed_)
    if (d.invoker == target && d.life && d.life->alive && (name.empty() || d.name == name)) return true;
  return false;
}

void Runtime::runDelayed() {
  if (delayed_.empty()) return;
  std::erase_if(delayed_, [](const Delayed& d) { return d.life && !d.life->alive; });
  // Due calls in order of due time, then of scheduling; calls scheduled while running wait
  // for the next frame.
  std::uint64_t seqLimit = nextDelayedSeq_;
  // Due calls are moved out before any of them runs, since a call may schedule others and change
  // delayed_.
  std::vector<Delayed> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->due <= clock_.gameNow && it->seq < seqLimit) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // For example, calls due at 100 with seq 7, at 100 with seq 3 and at 90 with seq 9 run as 9, 3,
  // 7.
  std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& d : due) {
    // Tested again because an earlier call in this batch may have ended the owner.
    if (d.life && !d.life->alive) continue;
    d.fn();
    if (d.repeat > 0) {
      // Counted from the due time, not from now, so late frames cause no drift. A call due at 1.0
      // s and repeating every 0.1 s that runs at 1.25 s is next due at 1.1 s, and so catches up
      // one run a frame.
      d.due += d.repeat;
      d.seq = nextDelayedSeq_++;
      delayed_.push_back(std::move(d));
    }
  }
}

// ---------------------------------------------------------------------------------------
// [SECTION] Free functions

GameObject* Instantiate(const ObjectTemplate& tpl, Vec3 position, Quat rotation, Transform* parent) {
  return Runtime::current().instantiate(tpl, position, rotation, parent);
}
// Needs an existing Runtime, like the other functions here, because current() asserts one.
void Destroy(GameObject* go, float delaySeconds) { Runtime::current().destroy(go, delaySeconds); }
void Destroy(Component* c, float delaySeconds) { Runtime::current().destroy(c, delaySeconds); }
void DestroyImmediate(GameObject* go) { Runtime::current().destroyImmediate(go); }
void DontDestroyOnLoad(GameObject* go) { Runtime::current().dontDestroyOnLoad(go); }

}  // namespace engine
