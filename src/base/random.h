// The one uniform source over [0, 1) that every part draws from. Seeded once at start-up;
// tests inject a scripted one to fix the draws.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace tdm {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(float seed) = 0;
    // Uniform in [0, 1).
    virtual double Next() = 0;
};

class MersenneRandom final : public RandomSource {
public:
    void Seed(float seed) override;
    double Next() override;

private:
    std::mt19937_64 engine_{0};
};

// Hands out the queued numbers in order, then falls back to a fixed-seed generator.
class ScriptedRandom final : public RandomSource {
public:
    void Seed(float) override {}
    double Next() override;
    void Push(double r) { queue_.push_back(r); }
    std::uint64_t Draws() const { return draws_; }

private:
    std::deque<double> queue_;
    MersenneRandom fallback_;
    std::uint64_t draws_ = 0;
};

}  // namespace tdm
