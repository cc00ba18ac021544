#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

class Animator;

// What an animator tells about the state it is in (or has just left).
struct AnimatorStateInfo {
    std::string name;            // the state's name (without layer path)
    int shortNameHash = 0;       // Animator::StringToHash(name)
    int fullPathHash = 0;        // Animator::StringToHash("Base Layer." + name)
    int tagHash = 0;             // Animator::StringToHash(tag)
    float normalizedTime = 0;    // seconds in the state / its length; its whole part counts the loops
    float length = 0;            // the state's length in seconds at speed 1
    float speed = 1;             // the state's own speed
    float speedMultiplier = 1;   // the animator's speed
    bool loop = false;

    // True for the state's name, or its full path "Base Layer.<name>".
    bool IsName(std::string_view stateName) const;
    bool IsTag(std::string_view tag) const;
};

// Content data of an animator: states with their lengths, the transitions between them and the
// trigger parameters. Read from JSON:
//   {"defaultState": "Out",
//    "parameters": [{"name": "In", "type": "Trigger"}],
//    "states": [{"name": "Out", "length": 0.5, "loop": false, "speed": 1, "tag": "",
//                "behaviours": ["AnimatorStateWatchBehaviour"],
//                "transitions": [{"to": "Covered", "exitTime": 1.0},
//                                {"to": "In", "trigger": "In"}]}, ...]}
// The default state is the first state when "defaultState" is missing. A transition with an exit
// time is taken once the state's normalised time reaches it (and its trigger, when it has one, is
// set); one with only a trigger is taken as soon as the trigger is set. Transitions are instant.
struct AnimatorController {
    struct Transition {
        std::string to;
        std::string trigger;  // empty: no trigger needed
        bool hasExitTime = false;
        float exitTime = 1;
    };
    struct State {
        std::string name;
        float length = 1;
        bool loop = false;
        float speed = 1;
        std::string tag;
        std::vector<std::string> behaviours;  // names registered with StateMachineBehaviour::Register
        std::vector<Transition> transitions;
    };
    std::string name;
    std::string defaultState;
    std::vector<std::string> triggers;
    std::vector<State> states;

    const State* FindState(std::string_view stateName) const;
    static AnimatorController FromJson(const nlohmann::json& j);
};

// A behaviour attached to an animator state. Each animator makes its own instances, one per
// behaviour entry of each state, when it gets its controller. The calls come from the animator's
// media step (see MediaSystem): OnStateEnter when the state is entered, OnStateUpdate in every
// later step while it is the current state, OnStateExit when it is left.
class StateMachineBehaviour : public Object {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    // Names behaviour classes for the "behaviours" lists of controller data.
    template <class T>
    static void Register(const std::string& typeName) {
        Registry()[typeName] = [] { return std::make_unique<T>(); };
    }
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName);

private:
    static std::map<std::string, Factory>& Registry();
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays the states of an AnimatorController.
//
// Timing (see MediaSystem for the shared rule): the animator advances in the media step of each
// frame (PostUpdate) while it is active and enabled, by the frame's delta (unscaled with
// AnimatorUpdateMode::UnscaledTime) times `speed` times the state's own speed.
// - When the animator becomes active and enabled it is put at once into its default state at time
//   0 (GetCurrentAnimatorStateInfo reads it), but the state's enter notices are raised in the next
//   media step.
// - Play and SetTrigger are requests taken up in the next media step. A transition leaves the state
//   (OnStateExit of its behaviours) and enters the next one (OnStateEnter) in that order, in the
//   same step. At most one transition is taken per step.
// - A state of length d with an exit-time transition at 1 is left in the step in which its time,
//   summed in single precision from the step after it was entered, reaches d; the time beyond d is
//   carried into the next state.
// - Disabling the animator forgets its state and its triggers; nothing is raised.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)

    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    std::shared_ptr<const AnimatorController> runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Plays a state: from normalised time 0, or from where it is when it is already the current
    // state and no time is given; from the given normalised time otherwise. An unknown state logs
    // a warning and changes nothing. Layer -1 and 0 both mean the only layer.
    void Play(std::string_view stateName, int layer = -1);
    void Play(std::string_view stateName, int layer, float normalizedTime);
    void SetTrigger(std::string_view triggerName);
    void ResetTrigger(std::string_view triggerName);
    bool GetTrigger(std::string_view triggerName) const;
    bool HasState(int layer, int stateHash) const;
    int layerCount() const { return 1; }
    bool isInitialized() const { return current_ != nullptr; }

    // The current state; an empty info without a controller or while inactive.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int /*layer*/ = 0) const { return false; }

    // Every behaviour instance of every state that is a T, in state order.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (auto& sb : behaviours_)
            for (auto& b : sb.second)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    static int StringToHash(std::string_view name);

    // The media step (called by the animator system).
    void Advance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Request {
        std::string state;
        bool hasTime = false;
        float normalizedTime = 0;
    };
    void BuildBehaviours();
    void EnterDefault();
    void Reset();
    AnimatorStateInfo InfoOf(const AnimatorController::State& s, float time) const;
    void Enter(const AnimatorController::State* s, float time);
    void Exit();
    std::vector<StateMachineBehaviour*> BehavioursOf(const AnimatorController::State* s) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
    const AnimatorController::State* current_ = nullptr;
    float time_ = 0;  // seconds in the current state (scaled by the speeds)
    bool entered_ = false;  // the enter notices of the current state have been raised
    long long enteredFrame_ = 0;
    std::vector<std::string> triggers_;
    std::vector<Request> requests_;
};

}  // namespace engine
