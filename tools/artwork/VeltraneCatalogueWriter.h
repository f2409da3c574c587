#pragma once

#include <juce_core/juce_core.h>

// Writes the resource catalogue (namespace VeltraneLogoData) in the form JUCE's binary-data
// builder produces, but with resource names given explicitly rather than derived.
class VeltraneCatalogueWriter
{
public:
    struct Entry
    {
        juce::String resourceName;
        juce::String originalFileName;
        juce::MemoryBlock data;
    };

    // Writes VeltraneLogoData.h, VeltraneLogoData.cpp and one byte-array source per entry.
    static juce::Result write (const juce::File& folder, const std::vector<Entry>& entries);

    // The builder's name hash: start at 0, hash = hash * 31 + byte, wrapping at 32 bits.
    static juce::uint32 hashOf (const juce::String& name);

private:
    static juce::String header (const std::vector<Entry>& entries);
    static juce::String lookupSource (const std::vector<Entry>& entries);
    static juce::String bytesSource (const Entry& entry, int index);
};
