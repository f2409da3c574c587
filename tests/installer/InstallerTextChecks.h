#pragma once

#include <string>

inline bool endsWith (const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare (text.size() - ending.size(), ending.size(), ending) == 0;
}

inline std::string upperCase (std::string text)
{
    for (auto& c : text)
        c = static_cast<char> (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}
