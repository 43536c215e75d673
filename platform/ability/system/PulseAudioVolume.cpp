// SPDX-License-Identifier: MIT
#include "PulseAudioVolume.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace PulseAudioVolume {

double average(const pa_cvolume &volume)
{
    double sum = 0;
    for (unsigned channel = 0; channel < volume.channels; ++channel)
        sum += volume.values[channel];
    // Sums the raw channel values, then divides by the channel count and by PA_VOLUME_NORM so that
    // 1.0 is the normal volume; channels at 65536 and 32768 give 0.75.
    return sum / volume.channels / PA_VOLUME_NORM;
}

double level(const pa_cvolume &volume)
{
    const double exact = average(volume);
    // Rounds to a hundredth of a percent. For 0.049988, the rounded 0.05 differs by 0.000012,
    // which is under 1/65536 (about 0.0000153), so 0.05 is returned.
    const double rounded = std::round(exact * 10000) / 10000;
    return std::abs(rounded - exact) < 1.0 / PA_VOLUME_NORM ? rounded : exact;
}

pa_cvolume scaled(const pa_cvolume &volume, double newAverage, double maximum)
{
    const double oldAverage = average(volume);
    // The ceiling is in raw units. The 1e-6 keeps a product just under a whole step from flooring
    // one step too low. It is capped at PA_VOLUME_MAX.
    const double ceiling = std::min<double>(std::floor(maximum * PA_VOLUME_NORM + 1e-6), PA_VOLUME_MAX);
    pa_cvolume result = volume;
    for (unsigned channel = 0; channel < volume.channels; ++channel) {
        // A silent device (average 0) gives every channel share 1, so all channels end equal at
        // the new average.
        const double share = oldAverage > 0 ? volume.values[channel] / (oldAverage * PA_VOLUME_NORM) : 1.0;
        // Rounds up, but the -1e-6 keeps an exact product from being pushed a step higher by float
        // noise. For 0.95, 62259.2 becomes 62260, which reads as 0.950012.
        const double value = std::ceil(share * newAverage * PA_VOLUME_NORM - 1e-6);
        result.values[channel] = static_cast<pa_volume_t>(std::min(std::max(value, 0.0), ceiling));
    }
    return result;
}

pa_cvolume limited(const pa_cvolume &current, double newLevel, double maximum)
{
    double loudest = 0;
    for (unsigned channel = 0; channel < current.channels; ++channel)
        loudest = std::max<double>(loudest, double(current.values[channel]) / PA_VOLUME_NORM);
    // A channel already above the limit raises the ceiling to itself, so it is never cut.
    const double ceiling = std::max(maximum, loudest);
    // The target is held at the larger of the limit and the current level. With limit 1.0 and
    // current 1.2, asking for 1.3 gives 1.2 and asking for 1.1 gives 1.1.
    return scaled(current, std::min(newLevel, std::max(maximum, level(current))), ceiling);
}

bool sameLevel(double shown, double read)
{
    return std::abs(shown - read) <= 64.0 / PA_VOLUME_NORM;
}

bool same(const pa_cvolume &shown, const pa_cvolume &written)
{
    if (shown.channels != written.channels)
        return false;
    for (unsigned channel = 0; channel < shown.channels; ++channel) {
        // Widening to 64 bits keeps the unsigned subtraction from wrapping.
        const std::int64_t difference = std::int64_t(shown.values[channel]) - std::int64_t(written.values[channel]);
        if (std::abs(difference) > 64)
            return false;
    }
    return true;
}

} // namespace PulseAudioVolume
