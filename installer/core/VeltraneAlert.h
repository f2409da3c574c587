#pragma once

#include <string>
#include <vector>

enum class VeltraneAlertStyle
{
    warning,
    informational,
    critical
};

// One modal dialog: a headline, the explanation and the buttons in the order they are added.
struct VeltraneAlert
{
    VeltraneAlertStyle style = VeltraneAlertStyle::informational;
    std::string message;
    std::string informative;
    std::vector<std::string> buttons;
};
