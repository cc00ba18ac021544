#pragma once

namespace game {

// The scales of the small status gauges under the follower cells: per stat a magnification that
// turns the raw stat into the gauge's value and the raw maximum of the gauge.
struct StatusViewSettings {
    struct Setting {
        float magnification = 1;
        float max = 1;

        float Magnification() const { return magnification; }
        float Max() const { return max; }
        // The gauge's maximum in gauge units.
        float CorrectedMax() const { return max * magnification; }
    };

    Setting hp;
    Setting attack;
    Setting moveSpeed;
    Setting recastTime;
    Setting distance;

    Setting Hp() const { return hp; }
    Setting Attack() const { return attack; }
    Setting MoveSpeed() const { return moveSpeed; }
    Setting RecastTime() const { return recastTime; }
    Setting Distance() const { return distance; }
};

}  // namespace game
