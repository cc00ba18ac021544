#pragma once

namespace game {

// A unit that tells whether the last hit it took was critical (for the critical hit effect).
class ICriticalHitReceiver {
public:
    virtual ~ICriticalHitReceiver() = default;
    virtual bool DidReceiveCritical() const = 0;
};

}  // namespace game
