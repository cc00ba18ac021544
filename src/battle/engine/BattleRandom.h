#pragma once

namespace engine {
class Random;
}

namespace game {

// The random draws of a battle: every timer that draws its time, every chance roll and every lot.
class IBattleRandom {
public:
    virtual ~IBattleRandom() = default;
    // A float uniformly distributed over [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // An int uniformly distributed over [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// Draws from an engine generator.
class EngineBattleRandom : public IBattleRandom {
public:
    explicit EngineBattleRandom(engine::Random& random) : random_(random) {}
    float Range(float minInclusive, float maxInclusive) override;
    int Range(int minInclusive, int maxExclusive) override;

private:
    engine::Random& random_;
};

// The shared source that the battle draws from. By default it is the current engine's generator
// (which the game never seeds); a test or a replay installs its own source with Use.
class BattleRandom {
public:
    static IBattleRandom& Get();
    // Installs a source (not owned; it must outlive its use); null goes back to the default.
    static void Use(IBattleRandom* source);

    static float Range(float minInclusive, float maxInclusive) { return Get().Range(minInclusive, maxInclusive); }
    static int Range(int minInclusive, int maxExclusive) { return Get().Range(minInclusive, maxExclusive); }
};

// Installs a source for the lifetime of this object and puts the previous one back afterwards.
class ScopedBattleRandom {
public:
    explicit ScopedBattleRandom(IBattleRandom& source);
    ~ScopedBattleRandom();
    ScopedBattleRandom(const ScopedBattleRandom&) = delete;
    ScopedBattleRandom& operator=(const ScopedBattleRandom&) = delete;

private:
    IBattleRandom* previous_;
};

}  // namespace game
