/*
 * Runs each animator's state machine once per frame through a step of the MediaSystem. Play and
 * SetTrigger only note what is wanted; Advance then applies the latest request, enters the state
 * if that is still due, moves its time on, updates its behaviours and takes at most one
 * transition. Behaviours are outside code that may destroy, disable or redirect the animator in a
 * callback, so Advance, Enter and Exit check the animator again before going on.
 */
#include "engine/Animator.h"

#include <zlib.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MediaSystem.h"

namespace engine {

namespace {
// Holds the animators, which add themselves in Awake, and advances them in the Animators step.
// Disabled ones stay in the list and are skipped.
class AnimatorSystem : public Service {
public:
    explicit AnimatorSystem(Engine& e) {
        e.Get<MediaSystem>().AddStep(MediaSystem::Animators, [this] {
            list.ForEach([](Animator* a) {
                if (a->isActiveAndEnabled()) a->Advance();
            });
        });
    }
    PlayingList<Animator> list;
};
}  // namespace

// Compares hashes only, and accepts both the short name and the path, such as "Walk" and "Base
// Layer.Walk".
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    int h = Animator::StringToHash(stateName);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

// The first state of that name wins. The pointer leads into the controller's own list, so it is
// valid only while that controller lives and its states are unchanged.
const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

AnimatorController AnimatorController::FromJson(const nlohmann::json& j) {
    AnimatorController c;
    c.name = j.value("name", std::string());
    if (auto it = j.find("parameters"); it != j.end() && it->is_array())
        for (auto& p : *it)
            if (p.value("type", std::string("Trigger")) == "Trigger") c.triggers.push_back(p.value("name", std::string()));
    if (auto it = j.find("states"); it != j.end() && it->is_array())
        for (auto& sj : *it) {
            State s;
            s.name = sj.value("name", std::string());
            s.length = sj.value("length", 1.0f);
            s.loop = sj.value("loop", false);
            s.speed = sj.value("speed", 1.0f);
            s.tag = sj.value("tag", std::string());
            if (auto b = sj.find("behaviours"); b != sj.end() && b->is_array())
                for (auto& name : *b) s.behaviours.push_back(name.get<std::string>());
            if (auto t = sj.find("transitions"); t != sj.end() && t->is_array())
                for (auto& tj : *t) {
                    Transition tr;
                    tr.to = tj.value("to", std::string());
                    tr.trigger = tj.value("trigger", std::string());
                    // Without an exit time a transition may be taken at any moment, so one that
                    // also lacks a trigger fires in the first Advance that reaches it.
                    if (auto e = tj.find("exitTime"); e != tj.end() && e->is_number()) {
                        tr.hasExitTime = true;
                        tr.exitTime = e->get<float>();
                    }
                    s.transitions.push_back(std::move(tr));
                }
            c.states.push_back(std::move(s));
        }
    // Without a named default the first state is used, or an empty name when there are no states.
    c.defaultState = j.value("defaultState", c.states.empty() ? std::string() : c.states.front().name);
    return c;
}

void StateMachineBehaviour::OnStateEnter(Animator*, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator*, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator*, const AnimatorStateInfo&, int) {}

// A static inside the function is built on first use, so static initializers elsewhere can
// register types whatever order they run in.
std::map<std::string, StateMachineBehaviour::Factory>& StateMachineBehaviour::Registry() {
    static std::map<std::string, Factory> r;
    return r;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& typeName) {
    auto it = Registry().find(typeName);
    return it == Registry().end() ? nullptr : it->second();
}

// The CRC-32 of the name's bytes, cut to 32 bits because uLong may be wider. Large values turn
// negative: "123456789" gives 0xCBF43926, which is -873187034 as an int.
int Animator::StringToHash(std::string_view name) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int>(static_cast<uint32_t>(crc));
}

// Copies the settings and shares the controller, but not the current state, triggers or
// behaviours. The copy makes its own behaviours in Awake, where its list is still empty.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), updateMode(other.updateMode), controller_(other.controller_) {}

Animator::~Animator() = default;

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    BuildBehaviours();
    // current_ points into the controller being replaced, so it must be cleared here. OnStateExit
    // is not raised for the state left behind.
    Reset();
    if (isActiveAndEnabled()) EnterDefault();
}

// Makes separate behaviour objects for this animator, as the controller is shared. States without
// behaviours get an entry too, so the list is non-empty once built for a controller with states,
// and Awake does not build it again.
void Animator::BuildBehaviours() {
    behaviours_.clear();
    if (!controller_) return;
    for (auto& s : controller_->states) {
        std::vector<std::unique_ptr<StateMachineBehaviour>> list;
        for (auto& typeName : s.behaviours) {
            auto b = StateMachineBehaviour::Create(typeName);
            if (!b) {
                Log::Warning("Animator: unknown state behaviour '" + typeName + "' on state '" + s.name + "'");
                continue;
            }
            list.push_back(std::move(b));
        }
        behaviours_.emplace_back(s.name, std::move(list));
    }
}

// Returns a separate list of plain pointers; behaviours_ keeps ownership.
std::vector<StateMachineBehaviour*> Animator::BehavioursOf(const AnimatorController::State* s) const {
    std::vector<StateMachineBehaviour*> out;
    if (!s) return out;
    for (auto& sb : behaviours_)
        if (sb.first == s->name)
            for (auto& b : sb.second) out.push_back(b.get());
    return out;
}

void Animator::Awake() {
    Engine::Current().Get<AnimatorSystem>().list.Add(this);
    if (behaviours_.empty()) BuildBehaviours();
}

void Animator::OnEnable() { EnterDefault(); }

// Only marks the default state as current. Its OnStateEnter comes in the next Advance, because
// entered_ is false. If the default name matches no state, current_ is null and Advance does
// nothing.
void Animator::EnterDefault() {
    Reset();
    if (!controller_) return;
    current_ = controller_->FindState(controller_->defaultState);
    time_ = 0;
    entered_ = false;
    enteredFrame_ = MediaSystem::CurrentFrame();
}

void Animator::OnDisable() { Reset(); }

// Drops pending requests and triggers as well, so neither survives disabling the animator. No
// behaviour is called.
void Animator::Reset() {
    current_ = nullptr;
    time_ = 0;
    entered_ = false;
    triggers_.clear();
    requests_.clear();
}

// The name is checked at once, but the change waits for Advance. Layers above 0 are ignored
// without a warning.
void Animator::Play(std::string_view stateName, int layer) {
    if (layer > 0) return;
    if (!controller_ || !controller_->FindState(stateName)) {
        Log::Warning("Animator.Play: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    requests_.push_back(Request{std::string(stateName), false, 0});
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer > 0) return;
    if (!controller_ || !controller_->FindState(stateName)) {
        Log::Warning("Animator.Play: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    // An explicit time makes Advance restart the state even if it is already the current one.
    requests_.push_back(Request{std::string(stateName), true, normalizedTime});
}

// A trigger is either set or not, so setting it twice equals once. It stays set until a transition
// uses it, or until ResetTrigger or Reset removes it.
void Animator::SetTrigger(std::string_view triggerName) {
    for (auto& t : triggers_)
        if (t == triggerName) return;
    triggers_.emplace_back(triggerName);
}

void Animator::ResetTrigger(std::string_view triggerName) { std::erase(triggers_, std::string(triggerName)); }

bool Animator::GetTrigger(std::string_view triggerName) const {
    for (auto& t : triggers_)
        if (t == triggerName) return true;
    return false;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (layer > 0 || !controller_) return false;
    for (auto& s : controller_->states)
        if (StringToHash(s.name) == stateHash || StringToHash("Base Layer." + s.name) == stateHash) return true;
    return false;
}

AnimatorStateInfo Animator::InfoOf(const AnimatorController::State& s, float time) const {
    AnimatorStateInfo info;
    info.name = s.name;
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash("Base Layer." + s.name);
    info.tagHash = StringToHash(s.tag);
    info.length = s.length;
    // Not wrapped for looping states: 3 seconds into a length of 2 gives 1.5. A state without
    // length counts as finished, at 1.
    info.normalizedTime = s.length > 0 ? time / s.length : 1.0f;
    info.speed = s.speed;
    info.speedMultiplier = speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer > 0 || !current_) return {};
    return InfoOf(*current_, time_);
}

void Animator::Enter(const AnimatorController::State* s, float time) {
    current_ = s;
    time_ = time;
    entered_ = true;
    // The reference tests false once the animator is destroyed, which any callback may cause. The
    // check on current_ also stops the loop when a callback disables the animator or changes its
    // state.
    Ref<Animator> self(this);
    AnimatorStateInfo info = InfoOf(*s, time_);
    for (auto* b : BehavioursOf(s)) {
        b->OnStateEnter(this, info, 0);
        if (!self || current_ != s) return;
    }
}

void Animator::Exit() {
    const AnimatorController::State* s = current_;
    // A state that was only marked as current never got OnStateEnter, so it gets no OnStateExit.
    if (!s || !entered_) return;
    AnimatorStateInfo info = InfoOf(*s, time_);
    Ref<Animator> self(this);
    for (auto* b : BehavioursOf(s)) {
        b->OnStateExit(this, info, 0);
        if (!self) return;
    }
}

void Animator::Advance() {
    if (!controller_ || !current_) return;
    Ref<Animator> self(this);
    long long frame = MediaSystem::CurrentFrame();
    bool justEntered = false;

    if (!requests_.empty()) {
        // Only the last Play since the previous Advance counts. Without a time, a request for the
        // current state changes nothing.
        Request r = requests_.back();
        requests_.clear();
        const AnimatorController::State* target = controller_->FindState(r.state);
        if (target && !(target == current_ && !r.hasTime)) {
            Exit();
            if (!self || !isActiveAndEnabled()) return;
            entered_ = false;
            current_ = target;
            // Converts the normalized time to seconds: 0.5 in a state of length 4 starts at 2.
            time_ = r.hasTime ? r.normalizedTime * target->length : 0.0f;
            enteredFrame_ = frame;
        }
    }
    if (!entered_) {
        const AnimatorController::State* s = current_;
        Enter(s, time_);
        justEntered = true;
        if (!self || !isActiveAndEnabled() || current_ != s) return;
    }

    float dt = MediaSystem::FrameDelta(enteredFrame_, updateMode == AnimatorUpdateMode::UnscaledTime);
    // Both speeds apply: a delta of 0.1 with animator speed 2 and state speed 0.5 adds 0.1.
    time_ += dt * speed * current_->speed;

    // The Advance that calls OnStateEnter here does not call OnStateUpdate as well; updates begin
    // with the next one.
    if (!justEntered) {
        const AnimatorController::State* s = current_;
        AnimatorStateInfo info = InfoOf(*s, time_);
        for (auto* b : BehavioursOf(s)) {
            b->OnStateUpdate(this, info, 0);
            if (!self || !isActiveAndEnabled() || current_ != s) return;
        }
    }

    float normalized = current_->length > 0 ? time_ / current_->length : 1.0f;
    // Transitions are tried in their listed order and the first that passes is taken. A transition
    // needs both its trigger and its exit time when it has both.
    for (auto& tr : current_->transitions) {
        if (!tr.trigger.empty() && !GetTrigger(tr.trigger)) continue;
        if (tr.hasExitTime && normalized < tr.exitTime) continue;
        const AnimatorController::State* target = controller_->FindState(tr.to);
        if (!target) continue;
        // Used up only when the transition is really taken, and before Exit, so a trigger set
        // again by an OnStateExit callback is kept.
        if (!tr.trigger.empty()) ResetTrigger(tr.trigger);
        float carry = 0;
        if (tr.hasExitTime) {
            // Time past the exit point carries into the next state: length 2, exit time 1 and 2.05
            // seconds played start it at 0.05. Without an exit time it starts at 0.
            carry = time_ - tr.exitTime * current_->length;
            if (carry < 0) carry = 0;
        }
        Exit();
        if (!self || !isActiveAndEnabled()) return;
        enteredFrame_ = frame;
        Enter(target, carry);
        // Stops here because Enter has changed current_ and may have destroyed the animator. The
        // new state's own transitions wait for the next Advance.
        break;
    }
}

}  // namespace engine
