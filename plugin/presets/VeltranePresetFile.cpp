#include "VeltranePresetFile.h"

#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/state/VeltraneStateBlobCheck.h"
#include "processor/state/VeltraneStrictNumber.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#ifndef JucePlugin_VersionString
 #error "The plug-in's version (JucePlugin_VersionString) must be defined for the preset files"
#endif

namespace VeltranePresetFile
{
namespace
{
constexpr const char* stateTag = "VELTRANE";
constexpr const char* parameterTag = "PARAM";

bool isKnownParameter (const juce::String& id)
{
    const auto& all = VeltraneParameterIds::all;
    return std::any_of (all.begin(), all.end(), [&id] (const char* known) { return id == known; });
}

Contents unusable (const juce::String& problem)
{
    Contents c;
    c.problem = problem;
    return c;
}
} // namespace

juce::String productVersion()
{
    return JucePlugin_VersionString;
}

juce::String toText (const juce::String& name, const VeltranePresetValues::List& values)
{
    juce::XmlElement root (rootTag);
    root.setAttribute ("formatVersion", formatVersion);
    root.setAttribute ("productVersion", productVersion());
    root.setAttribute ("name", name);

    auto* state = root.createNewChildElement (stateTag);
    for (const auto& v : values)
    {
        auto* p = state->createNewChildElement (parameterTag);
        p->setAttribute ("id", v.parameterID);
        p->setAttribute ("value", (double) v.value);
    }
    return root.toString();
}

Contents fromText (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    // JUCE's reader is not safe with every kind of damaged text; such text is no preset of ours.
    // Deep nesting, a DOCTYPE or an instruction inside counts as damage like any other.
    if (utf8.size() > (std::size_t) maximumSize)
        return unusable ("file too large");
    if (VeltraneStateBlobCheck::problemWith (utf8, (std::size_t) maximumSize) != nullptr)
        return unusable ("damaged file");

    const auto xml = juce::parseXML (text);
    if (xml == nullptr)
        return unusable ("damaged file");
    if (! xml->hasTagName (rootTag))
        return unusable ("not a Veltrane preset");

    const auto version = xml->getStringAttribute ("formatVersion").trim();
    if (version.isEmpty() || ! version.containsOnly ("0123456789") || version.length() > 6)
        return unusable ("damaged file");
    if (version.getIntValue() > formatVersion)
        return unusable ("made by a newer Veltrane");
    if (version.getIntValue() < 1)
        return unusable ("damaged file");

    const auto* state = xml->getChildByName (stateTag);
    if (state == nullptr)
        return unusable ("no settings in file");

    Contents c;
    c.name = xml->getStringAttribute ("name");
    c.productVersion = xml->getStringAttribute ("productVersion");

    for (const auto* p : state->getChildWithTagNameIterator (parameterTag))
    {
        const auto id = p->getStringAttribute ("id");
        if (! isKnownParameter (id))
            continue;   // a parameter of another version of the plug-in

        const auto valueText = p->getStringAttribute ("value").trim();
        const auto value = VeltraneStrictNumber::parse ({ valueText.toRawUTF8(), valueText.getNumBytesAsUTF8() });
        if (! value.has_value() || std::abs (*value) > 1.0e9)
            return unusable ("damaged value of " + id);

        const bool seen = std::any_of (c.values.begin(), c.values.end(),
                                       [&id] (const auto& v) { return v.parameterID == id; });
        if (seen)
            return unusable ("damaged file");

        c.values.push_back ({ id, (float) *value });
    }

    if (c.values.empty())
        return unusable ("no settings in file");
    return c;
}

Contents read (const juce::File& file)
{
    if (! file.existsAsFile())
        return unusable ("unreadable file");
    if (file.getSize() > maximumSize)
        return unusable ("file too large");

    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return unusable ("unreadable file");
    return fromData (data.getData(), data.getSize());
}

Contents fromData (const void* data, size_t size)
{
    if (size > (size_t) maximumSize)
        return unusable ("file too large");
    if (size > 0 && std::memchr (data, 0, size) != nullptr)
        return unusable ("damaged file");
    // Checked on the bytes themselves, before a String is made of them.
    if (size > 0 && ! VeltraneStateBlobCheck::isWellFormedUtf8 (std::string_view (static_cast<const char*> (data), size)))
        return unusable ("damaged file");

    return fromText (juce::String::fromUTF8 (static_cast<const char*> (data), (int) size));
}

juce::String write (const juce::File& target, const juce::String& name, const VeltranePresetValues::List& values)
{
    const auto folder = target.getParentDirectory();
    const auto temporary = folder.getChildFile ("." + target.getFileName() + ".tmp-"
                                                + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    const auto text = toText (name, values);

    {
        juce::FileOutputStream out (temporary);
        if (! out.openedOk())
            return "Cannot write in " + folder.getFullPathName();
        out.writeText (text, false, false, "\n");
        out.flush();
        if (out.getStatus().failed())
        {
            temporary.deleteFile();
            return "Cannot write " + target.getFileName() + ": " + out.getStatus().getErrorMessage();
        }
    }

    // rename() replaces the target in one step; JUCE's move deletes it first.
    if (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        const juce::String reason (std::strerror (errno));
        temporary.deleteFile();
        return "Cannot save " + target.getFileName() + ": " + reason;
    }
    return {};
}
} // namespace VeltranePresetFile
