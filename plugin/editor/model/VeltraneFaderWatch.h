#pragma once

#include <cmath>

// Notices when either fader has moved by more than 0.05 dB since the last move it noticed.
// Smaller steps are not stored, so a slow drift is caught once it adds up.
class VeltraneFaderWatch
{
public:
    void reset (float input, float output) noexcept
    {
        lastInput = input;
        lastOutput = output;
    }

    // True when a move is seen; the values are then stored as the new reference.
    bool moved (float input, float output) noexcept
    {
        if (std::abs (input - lastInput) <= threshold && std::abs (output - lastOutput) <= threshold)
            return false;

        reset (input, output);
        return true;
    }

    float lastInputValue() const noexcept { return lastInput; }
    float lastOutputValue() const noexcept { return lastOutput; }

private:
    static constexpr float threshold = 0.05f;
    float lastInput = -999.0f;
    float lastOutput = -999.0f;
};
