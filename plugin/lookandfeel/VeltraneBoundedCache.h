#pragma once

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstddef>
#include <deque>

// A small store of cached pictures: entries found by a predicate, the most recently added
// last, the oldest dropped beyond `capacity`. Message thread only.
//
// The store itself is shared through juce::SharedResourcePointer: drawing code takes it for the
// length of a call with a local `Store::Shared`, and whoever wants the pictures kept between calls
// (each open editor, through VeltranePictureHolds) holds one too. When the last holder goes, the
// store and every picture in it are freed.
template <typename Entry, size_t capacity>
class VeltraneBoundedCache
{
public:
    using Shared = juce::SharedResourcePointer<VeltraneBoundedCache>;

    template <typename Matches>
    Entry* find (Matches&& matches)
    {
        const auto found = std::find_if (entries.begin(), entries.end(), matches);
        return found != entries.end() ? &*found : nullptr;
    }

    Entry& add (Entry entry)
    {
        if (entries.size() >= capacity)
            entries.pop_front();
        entries.push_back (std::move (entry));
        return entries.back();
    }

    size_t size() const noexcept { return entries.size(); }

private:
    std::deque<Entry> entries;
};
