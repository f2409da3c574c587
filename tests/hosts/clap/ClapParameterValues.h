#pragma once

#include <clap/clap.h>

#include <cmath>

// Values of a CLAP parameter by their place in its range: a stepped parameter (a list or a
// switch) takes only whole values, so a place between two is rounded to the nearer one.
inline bool isStepped (const clap_param_info& info)
{
    return (info.flags & CLAP_PARAM_IS_STEPPED) != 0;
}

inline double valueAt (const clap_param_info& info, double proportion)
{
    const auto value = info.min_value + proportion * (info.max_value - info.min_value);
    return isStepped (info) ? std::round (value) : value;
}

inline double proportionOf (const clap_param_info& info, double value)
{
    return (value - info.min_value) / (info.max_value - info.min_value);
}
