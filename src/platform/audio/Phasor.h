#pragma once
// Phasor: a sine and cosine pair advanced by a fixed rotation each sample; far cheaper
// than calling sin and cos per sample when synthesizing seconds of music.
#include <cmath>

namespace vornask {

class Phasor {
public:
    explicit Phasor(double radiansPerSample, double phase = 0.0)
        : mSin(std::sin(phase)), mCos(std::cos(phase)), mStepSin(std::sin(radiansPerSample)),
          mStepCos(std::cos(radiansPerSample)) {}

    float Sin() const { return static_cast<float>(mSin); }
    float Cos() const { return static_cast<float>(mCos); }

    void Next() {
        const double s = mSin * mStepCos + mCos * mStepSin;
        mCos = mCos * mStepCos - mSin * mStepSin;
        mSin = s;
        if (++mCount % kRenormaliseEvery == 0) { // rounding would slowly change the amplitude
            const double norm = 1.0 / std::sqrt(mSin * mSin + mCos * mCos);
            mSin *= norm;
            mCos *= norm;
        }
    }

private:
    static constexpr unsigned kRenormaliseEvery = 4096;
    double mSin, mCos;
    double mStepSin, mStepCos;
    unsigned mCount = 0;
};

} // namespace vornask
