/*
 * Drives the game frame by frame: a step advances the clocks, calls the components' Start, Update
 * and LateUpdate, resumes coroutine tasks, runs hooks in between and finally destroys what was
 * marked. Components sit in one list per phase, sorted by registration number, while a suspended
 * task sits in waiting_ until ResumeTasks finds its wait due. Waits reach their engine through the
 * static current_, so an engine must exist while tasks run. Game code called from these loops can
 * change the same containers, hence the moved-out batches, the copies and the cursor that
 * insertions adjust.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// Shared by all engines and increased before use, so the first task gets number 1.
long long g_taskSequence = 0;
}  // namespace

namespace detail {

// The frame is destroyed only if Finish has not done so; root is emptied first so that destructors
// running inside the frame find nothing left to destroy.
TaskRecord::~TaskRecord() {
    if (root) {
        auto h = std::exchange(root, {});
        h.destroy();
    }
}

// Called while the coroutine suspends. The frame number and the end-of-frame flag stored here let
// ResumeTasks tell a wait made just now from one made in an earlier frame.
void RegisterWait(TaskRecord* record, std::coroutine_handle<> h, WaitKind kind) {
    Engine& e = Engine::Current();
    record->current = h;
    record->wait = kind;
    record->registeredFrame = e.frameCount();
    record->registeredDuringEndOfFrame = e.InEndOfFramePhase();
    e.RegisterWait(record);
}

}  // namespace detail

void WaitForSeconds::Arm(detail::TaskRecord* r, std::coroutine_handle<> h, detail::WaitKind kind) const {
    Engine& e = Engine::Current();
    // The deadline is absolute, on the clock the wait follows: 0.5 seconds armed at time 2.0 gives
    // 2.5, and the first later frame whose clock reads at least 2.5 resumes the task.
    r->until = (kind == detail::WaitKind::ScaledSeconds ? e.timeAsDouble() : e.unscaledTimeAsDouble()) + seconds;
    detail::RegisterWait(r, h, kind);
}

// A task's state for the scheduler; kept apart from the public record so that the order of
// resumption (start order) is stable.
struct TaskOrder {
    std::shared_ptr<detail::TaskRecord> record;
    long long sequence;
};

namespace {
// Start numbers of unfinished tasks, keyed by address. Finish must erase the entry, or a later
// record at the same address could be confused with the old one.
std::map<const detail::TaskRecord*, long long>& Sequences() {
    static std::map<const detail::TaskRecord*, long long> s;
    return s;
}
// Leads from the raw pointer a coroutine promise holds back to shared ownership. The weak pointer
// keeps this table from prolonging a record's life.
std::map<const detail::TaskRecord*, std::weak_ptr<detail::TaskRecord>>& Live() {
    static std::map<const detail::TaskRecord*, std::weak_ptr<detail::TaskRecord>> l;
    return l;
}

// Ends a task for good. done is set before the frame is destroyed, so a Stop or Resume reached
// from a destructor in the frame returns at once. The record is used up to the last line, so the
// caller must hold a reference to it.
void Finish(detail::TaskRecord* r) {
    r->done = true;
    r->wait = detail::WaitKind::None;
    r->condition = nullptr;
    r->awaited.reset();
    r->current = {};
    if (r->root) {
        auto h = std::exchange(r->root, {});
        h.destroy();
    }
    Sequences().erase(r);
    Live().erase(r);
}
}  // namespace

void TaskHandle::Stop() {
    if (!record_ || record_->done) return;
    // A coroutine may be destroyed only while suspended. A task stopping itself therefore just
    // leaves a request, which Resume carries out once the body has suspended.
    if (record_->running) {
        record_->stopRequested = true;
        return;
    }
    Finish(record_.get());
}

// Engines nest: the newest becomes current, and its destructor brings back the one before.
Engine::Engine() : previous_(current_) { current_ = this; }

// The counter is shared by the whole process, so a slot number means the same in every engine.
size_t Engine::NextServiceSlot() {
    static size_t next = 0;
    return next++;
}

Engine::~Engine() {
    Engine* self = current_;
    // Teardown runs destructors and component code that may ask for the current engine, so this
    // one takes the place until the end.
    current_ = this;
    while (!scenes_.empty()) DestroyScene(scenes_.back().get());
    if (dontDestroyScene_) {
        for (GameObject* g : dontDestroyScene_->GetRootGameObjects()) DestroyImmediate(g);
        dontDestroyScene_.reset();
    }
    while (!templates_.empty()) DestroyImmediate(templates_.back().get());
    // Tasks are stopped before the services go, since locals in their frames may still use a
    // service on destruction. Services are then dropped from the back of their list, last one
    // first.
    for (auto& r : waiting_) TaskHandle(r).Stop();
    waiting_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    services_.clear();
    // Components that outlive the engine no longer stand in its lists.
    for (PhaseList& list : phases_)
        for (Listed& l : list.items)
            if (l.component) std::fill(std::begin(l.component->listed_), std::end(l.component->listed_), false);
    // If another engine was current when destruction began, it becomes current again; otherwise
    // the predecessor does.
    current_ = self == this ? previous_ : self;
}

Engine* Engine::current_ = nullptr;

void Engine::NoCurrent() {
    std::fprintf(stderr, "engine: no engine exists\n");
    std::abort();
}

void Engine::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

// Advances one frame. With a time scale of 0.5, a dt of 0.02 moves time_ by 0.01 and unscaledTime_
// by 0.02. The clocks move before any hook or component runs, so all of them see the same time
// throughout the frame.
void Engine::Step(float dt) {
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += dt;

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::PreUpdate);

    WalkPhase(kStart);
    WalkPhase(kUpdate);
    RunHooks(FramePhase::PreTasks);
    ResumeTasks(false);
    RunHooks(FramePhase::PostUpdate);
    WalkPhase(kLateUpdate);
    RunHooks(FramePhase::PostLateUpdate);
    // RegisterWait reads this flag: an end-of-frame wait made during this phase, by a task or by a
    // hook, is held over to the next frame instead of resuming again in this one.
    inEndOfFrame_ = true;
    ResumeTasks(true);
    RunHooks(FramePhase::EndOfFrame);
    inEndOfFrame_ = false;
    // Destruction comes last, so objects marked during the frame still exist for its later phases.
    DestroyMarked();
}

// Start is wanted until it has begun once; the other two phases are wanted until the component is
// flagged as having an empty method.
bool Engine::Wanted(const Component* c, int phase) {
    switch (phase) {
        case kStart: return !c->started_;
        case kUpdate: return !c->updateIsEmpty_;
        default: return !c->lateUpdateIsEmpty_;
    }
}

// Adds the component to the phases that want it. An inactive or disabled one is skipped
// altogether, so this has to be called again when it becomes active; listed_ prevents double
// entries.
void Engine::Enlist(Component* c) {
    if (!c->isActiveAndEnabled()) return;
    for (int phase = kStart; phase <= kLateUpdate; ++phase) {
        if (c->listed_[phase] || !Wanted(c, phase)) continue;
        PhaseList& list = phases_[phase];
        // In the order of registration; the running walk keeps its place.
        auto at = std::upper_bound(list.items.begin(), list.items.end(), c->order_,
                                   [](unsigned long long order, const Listed& l) { return order < l.order; });
        size_t index = static_cast<size_t>(at - list.items.begin());
        list.items.insert(at, Listed{c->order_, c, c->gameObject_});
        // An insertion at or before the cursor pushes the running entry one place up. With the
        // cursor at 3 and an insertion at 1, the running component is now at 4; without the shift
        // it would be called twice.
        if (list.walking && index <= list.cursor) ++list.cursor;
        c->listed_[phase] = true;
    }
}

// Entries are blanked, not erased, so that the indices of a running walk stay valid; WalkPhase
// removes the blanks later.
void Engine::Unlist(Component* c) {
    for (int phase = kStart; phase <= kLateUpdate; ++phase) {
        if (!c->listed_[phase]) continue;
        c->listed_[phase] = false;
        std::vector<Listed>& items = phases_[phase].items;
        auto at = std::lower_bound(items.begin(), items.end(), c->order_,
                                   [](const Listed& l, unsigned long long order) { return l.order < order; });
        // A component unlisted and enlisted again can leave a blank with the same number beside
        // its new entry, so the whole run of equal numbers is looked through.
        for (; at != items.end() && at->order == c->order_; ++at)
            if (at->component == c) at->component = nullptr;
    }
}

// The components added before the phase began, in the order they were added; those added during
// it wait for the next frame.
void Engine::WalkPhase(int phase) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // The quick check in the loop compares four adjacent bytes, so these flags must stay next to
    // each other in this order; rearranging them in Component stops the build here.
    constexpr size_t kFlagsOffset = offsetof(Component, enabled_);
    static_assert(offsetof(Component, awoken_) == kFlagsOffset + 1 && offsetof(Component, started_) == kFlagsOffset + 2 &&
                  offsetof(Component, destroying_) == kFlagsOffset + 3 && sizeof(bool) == 1);
#pragma GCC diagnostic pop
    PhaseList& list = phases_[phase];
    // Game code may step the engine from inside a walk. The inner walk then saves the outer one's
    // state and puts it back, and leaves erasing to the outermost, whose indices it would shift.
    const bool nested = list.walking;
    const size_t outerCursor = list.cursor;
    // Components registered from here on get higher numbers. As the list is sorted, the first
    // entry above the bound ends the walk.
    const unsigned long long bound = lastOrder_;
    list.walking = true;
    bool tidy = false;
    // One loop for each phase, the phase fixed within it. The place is kept in a local and handed to
    // list.cursor only around the calls, where a component enlisted meanwhile may move it; the
    // list's storage and size are read again after every call, which may have grown it (nothing
    // else changes them during the walk).
    auto walk = [&](auto fixedPhase) {
        constexpr int kPhase = decltype(fixedPhase)::value;
        std::vector<Listed>& items = list.items;
        const Listed* data = items.data();
        size_t size = items.size();
        for (size_t i = 0; i < size; ++i) {
            // The components a few places ahead and their objects are fetched from memory meanwhile
            // (a prefetch of a null or stale pointer is harmless).
            constexpr size_t kAhead = 4;
            if (i + 2 * kAhead < size) {
                __builtin_prefetch(data[i + 2 * kAhead].component);
                __builtin_prefetch(data[i + kAhead].object);
            } else if (i + kAhead < size) {
                __builtin_prefetch(data[i + kAhead].object);
            }
            if (data[i].order > bound) break;
            Component* c = data[i].component;
            // The usual component in one comparison of its first four flags: enabled, awoken,
            // started (for Start: not yet) and not being destroyed; any other takes the checks one by
            // one.
            const unsigned char due[4] = {1, 1, kPhase == kStart ? 0 : 1, 0};
            if (!c || std::memcmp(reinterpret_cast<const unsigned char*>(c) + kFlagsOffset, due, sizeof due) != 0 ||
                !c->gameObject_ || !c->gameObject_->activeInHierarchy()) {
                // Decides only whether the list needs tidying. In the Update phases, an active
                // component that wants the call but has not started is passed over and stays
                // listed.
                if (!c || !c->isActiveAndEnabled())
                    tidy = true;
                else if constexpr (kPhase == kStart)
                    tidy = true;  // started already
                else if (!Wanted(c, kPhase))
                    tidy = true;  // not started yet
                continue;
            }
            if constexpr (kPhase == kStart) {
                // Set before the call, so a nested walk cannot start the component a second time.
                c->started_ = true;
                list.cursor = i;
                c->Start();
            } else {
                list.cursor = i;
                if constexpr (kPhase == kUpdate)
                    c->Update();
                else
                    c->LateUpdate();
            }
            data = items.data();
            size = items.size();
            // Enlist may have moved the running entry during the call, so the walk continues from
            // the cursor.
            i = list.cursor;
            // The call may have unlisted the component or ended its interest in the phase. After
            // Start this holds for every entry, as started_ is now set.
            Component* after = data[i].component;
            if (!after || !Wanted(after, kPhase)) tidy = true;
        }
    };
    switch (phase) {
        case kStart: walk(std::integral_constant<int, kStart>{}); break;
        case kUpdate: walk(std::integral_constant<int, kUpdate>{}); break;
        default: walk(std::integral_constant<int, kLateUpdate>{}); break;
    }
    list.walking = nested;
    list.cursor = outerCursor;
    if (nested || !tidy) return;
    std::erase_if(list.items, [phase](const Listed& l) {
        Component* c = l.component;
        if (c && c->isActiveAndEnabled() && Wanted(c, phase)) return false;
        // Without clearing the flag, Enlist would take the component for listed and never add it
        // back.
        if (c) c->listed_[phase] = false;
        return true;
    });
}

// Tells active components of a change; repeating the current state does nothing. The new state is
// stored first, so handlers already see it.
void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    // Components added by a handler are not told of this change.
    const size_t n = components_.size();
    // The second bound covers a list that shrinks while handlers run; destroyed components show up
    // as null handles.
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].Get();
        if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Engine::RunHooks(FramePhase phase) {
    // The hooks of the phase as they stand now, copied (a hook may add or remove hooks) into a list
    // kept from frame to frame, so that a frame allocates nothing once the list has grown.
    std::vector<std::pair<int, std::function<void()>>> run = std::move(hookRun_);
    run.clear();
    for (auto& h : hooks_)
        if (h.phase == phase) run.emplace_back(h.id, h.fn);
    for (auto& [id, fn] : run) {
        // A hook removed by an earlier one in the same run must not be called any more, although
        // its copy is still in the list.
        bool still = std::any_of(hooks_.begin(), hooks_.end(), [id = id](const Hook& h) { return h.id == id; });
        if (still) fn();
    }
    run.clear();
    hookRun_ = std::move(run);
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// Starts the task and runs it at once up to its first wait, so the returned handle may already be
// done. An invalid task gives a handle that is done from the outset.
TaskHandle Engine::StartTask(Task<> task, Component* owner) {
    auto record = std::make_shared<detail::TaskRecord>();
    if (!task.Valid()) {
        record->done = true;
        return TaskHandle(record);
    }
    auto h = task.Release();
    record->root = h;
    record->rootPromise = &h.promise();
    h.promise().record = record.get();
    record->current = h;
    if (owner) {
        record->owner = Ref<Component>(owner);
        // Kept apart from the reference, which turns null when the owner is destroyed: this tells
        // a lost owner, which ends the task, from no owner at all.
        record->hasOwner = true;
        owner->tasks_.push_back(record);
    }
    Sequences()[record.get()] = ++g_taskSequence;
    // Both tables must be filled before Resume, because the first wait looks the record up in Live
    // and would be ignored if it were missing.
    Live()[record.get()] = record;
    Resume(record);
    return TaskHandle(record);
}

void Engine::Resume(const std::shared_ptr<detail::TaskRecord>& r) {
    if (r->done || !r->current) return;
    if (r->hasOwner && !r->owner) {
        Finish(r.get());
        return;
    }
    // Holds the record in case the body drops the other references to it.
    auto keep = r;
    // With current emptied, a nested Resume of the same task returns at once. A new wait sets both
    // current and wait again; if wait is still None afterwards, nothing will wake the task.
    auto h = std::exchange(r->current, {});
    r->wait = detail::WaitKind::None;
    r->running = true;
    h.resume();
    r->running = false;
    if (r->root && r->root.done()) {
        // The exception lives in the promise, which Finish destroys along with the frame, so it is
        // taken out first.
        std::exception_ptr ex = r->rootPromise->exception;
        Finish(r.get());
        if (ex) {
            std::string what;
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                what = e.what();
                Log::Error("task failed: " + what);
            } catch (...) {
                what = "an exception that is not a std::exception";
                Log::Error("task failed");
            }
            if (taskFailureHandler_) {
                // A copy: the handler may replace itself.
                TaskFailureHandler handler = taskFailureHandler_;
                handler(r->hasOwner ? r->owner.Get() : nullptr, what);
            }
        }
        return;
    }
    if (r->stopRequested) {
        Finish(r.get());
        return;
    }
    if (r->wait == detail::WaitKind::None) {
        Log::Error("task suspended on something that is not an engine wait; it will not resume");
    }
}

// A finished task has left Live, so its wait is ignored.
void Engine::RegisterWait(detail::TaskRecord* r) {
    auto it = Live().find(r);
    if (it == Live().end()) return;
    if (auto sp = it->second.lock()) waiting_.push_back(sp);
}

// Called twice a frame, the second time for end-of-frame waits alone. The batch is moved out so
// that waits made by resumed tasks gather in an empty waiting_ and are not looked at in this pass.
void Engine::ResumeTasks(bool endOfFrame) {
    if (waiting_.empty()) return;
    auto batch = std::move(waiting_);
    waiting_.clear();
    // Tasks resume in the order they were started, not the order they began waiting: task 3 comes
    // before task 7 even if 7 suspended first.
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
        return Sequences()[a.get()] < Sequences()[b.get()];
    });
    std::vector<std::shared_ptr<detail::TaskRecord>> keep;
    for (auto& r : batch) {
        // An earlier task in this batch may have stopped this one.
        if (r->done) continue;
        if (r->hasOwner && !r->owner) {
            Finish(r.get());
            continue;
        }
        // Keeps a wait from ending in the frame it was made: one registered in frame 10 is due in
        // frame 11 at the earliest.
        bool later = r->registeredFrame < frameCount_;
        bool due = false;
        using detail::WaitKind;
        if (endOfFrame) {
            // A wait made during Update of frame 10 ends with frame 10; one made in the
            // end-of-frame phase itself ends with frame 11.
            due = r->wait == WaitKind::EndOfFrame && (later || !r->registeredDuringEndOfFrame);
        } else {
            switch (r->wait) {
                case WaitKind::NextFrame: due = later; break;
                case WaitKind::Until: due = later && r->condition && r->condition(); break;
                case WaitKind::ScaledSeconds: due = later && time_ >= r->until; break;
                case WaitKind::RealSeconds: due = later && unscaledTime_ >= r->until; break;
                // No later frame is needed here. A task waiting for one started before it can go
                // on in the same pass in which that one finishes; waiting for one started after
                // it, it goes on in the next frame.
                case WaitKind::Handle: due = !r->awaited || r->awaited->done; break;
                default: break;
            }
        }
        if (!due) {
            keep.push_back(r);
            continue;
        }
        // Cleared before resuming, since the body may set a new condition or handle for its next
        // wait, which clearing afterwards would wipe out.
        r->condition = nullptr;
        r->awaited.reset();
        Resume(r);
    }
    // Waits registered while resuming come after the ones still pending.
    keep.insert(keep.end(), waiting_.begin(), waiting_.end());
    waiting_ = std::move(keep);
}

void Engine::RegisterComponent(Component* c) {
    components_.emplace_back(c);
    // Zero means not numbered yet. A component registered again keeps its number, and with it its
    // place in the phase lists.
    if (c->order_ == 0) {
        c->order_ = ++lastOrder_;
        c->engine_ = this;
    }
    Enlist(c);
}

void Engine::MarkForDestroy(Object* o) { toDestroy_.emplace_back(o); }

void Engine::DestroyMarked() {
    // Destroying an object can mark others, so batches are taken until none is left. An object
    // already destroyed by then yields null and is skipped.
    while (!toDestroy_.empty()) {
        auto batch = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& r : batch)
            if (Object* o = r.Get()) DestroyImmediate(o);
    }
    // Drop handles of destroyed components now and then (the count of destructions tells when
    // looking is worth it).
    if (destroyedComponents_ > 64 && destroyedComponents_ * 2 > components_.size()) {
        std::erase_if(components_, [](const Ref<Component>& c) { return !c; });
        destroyedComponents_ = 0;
    }
}

GameObject* Engine::AdoptTemplate(std::unique_ptr<GameObject> g) {
    GameObject* raw = g.get();
    templates_.push_back(std::move(g));
    return raw;
}

// Hands ownership back to the caller, or gives null if the object is not a held template.
std::unique_ptr<GameObject> Engine::ReleaseTemplate(GameObject* g) {
    for (auto it = templates_.begin(); it != templates_.end(); ++it)
        if (it->get() == g) {
            auto owned = std::move(*it);
            templates_.erase(it);
            return owned;
        }
    return nullptr;
}

// The engine owns the scene, and the new scene does not become active by itself.
Scene* Engine::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), nextSceneHandle_++));
    return scenes_.back().get();
}

Scene* Engine::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// Accepts only scenes in scenes_; null or the DontDestroyOnLoad scene gives false and leaves the
// active one as it was.
bool Engine::SetActiveScene(Scene* scene) {
    for (auto& s : scenes_)
        if (s.get() == scene) {
            activeScene_ = scene;
            return true;
        }
    return false;
}

void Engine::DestroyScene(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    scene->SetLoaded(false);
    while (!scene->roots_.empty()) DestroyImmediate(scene->roots_.back().get());
    // Destroying the roots can run code that changes scenes_, so the earlier iterator may be stale
    // and the scene is looked up again.
    it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Held until the function returns, so the scene is deleted only after the list and
    // activeScene_ no longer refer to it.
    auto owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// Only a root can move, taking its children along; a child, or an object without a scene, is left
// alone.
void Engine::MoveGameObjectToScene(GameObject* g, Scene* scene) {
    if (!g || !scene || g->Parent() || g->scene() == scene || !g->scene()) return;
    auto owned = g->scene()->TakeRoot(g);
    if (owned) scene->AddRoot(std::move(owned));
}

void Engine::MergeScenes(Scene* source, Scene* destination) {
    if (!source || !destination || source == destination) return;
    // Taken from the front so that the roots arrive in their old order.
    while (!source->roots_.empty()) {
        auto owned = std::move(source->roots_.front());
        source->roots_.erase(source->roots_.begin());
        destination->AddRoot(std::move(owned));
    }
    DestroyScene(source);
}

// Made on first use and kept outside scenes_, so DestroyScene does not find it and its objects
// stay until the engine ends.
Scene* Engine::DontDestroyOnLoadScene() {
    if (!dontDestroyScene_) dontDestroyScene_ = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    return dontDestroyScene_.get();
}

// Keeping a child keeps its whole hierarchy, since only the root can change scenes.
void Engine::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    while (g->Parent()) g = g->Parent();
    MoveGameObjectToScene(g, DontDestroyOnLoadScene());
}

std::vector<Scene*> Engine::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    if (dontDestroyScene_) out.push_back(dontDestroyScene_.get());
    return out;
}

bool Engine::Holds(const GameObject* g) const {
    Scene* scene = g ? g->scene() : nullptr;
    if (!scene) return false;
    if (scene == dontDestroyScene_.get()) return true;
    for (auto& s : scenes_)
        if (s.get() == scene) return true;
    return false;
}

// Searches depth first, a parent before its children, and scene by scene in AllScenes order. An
// inactive object hides its whole subtree.
GameObject* Engine::Find(std::string_view name) const {
    struct Walk {
        static GameObject* In(GameObject* g, std::string_view name) {
            if (!g->activeInHierarchy()) return nullptr;
            if (g->name == name) return g;
            for (auto& c : g->Children())
                if (auto* f = In(c.get(), name)) return f;
            return nullptr;
        }
    };
    for (Scene* s : AllScenes())
        for (GameObject* r : s->GetRootGameObjects())
            if (auto* f = Walk::In(r, name)) return f;
    return nullptr;
}

}  // namespace engine
