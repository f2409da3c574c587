#include "PresetFolderFixture.h"

#include "presets/VeltraneFactoryPresets.h"
#include "presets/VeltranePresetFile.h"
#include "presets/VeltranePresetValues.h"
#include "processor/VeltraneAudioProcessor.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <regex>

namespace ids = VeltraneParameterIds;

namespace
{
// Moves every parameter to a random position, as a user turning every control would.
void scramble (VeltraneAudioProcessor& processor, juce::Random& random)
{
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (random.nextFloat());
}

using PresetRoundTrip = PresetFolderFixture;
} // namespace

TEST_F (PresetRoundTrip, SaveListLoadRestoresEveryParameterExactly)
{
    juce::Random random (17);
    for (int round = 0; round < 20; ++round)
    {
        VeltraneAudioProcessor source, target;
        scramble (source, random);
        const auto saved = VeltranePresetValues::capture (source.parameters);
        ASSERT_EQ (saved.size(), ids::all.size());

        const VeltraneUserPresetStore store;
        const auto name = "Sound " + juce::String (round);
        ASSERT_EQ (store.save (name, saved, false), "");

        const auto entries = store.list();
        const auto it = std::find_if (entries.begin(), entries.end(), [&] (const auto& e) { return e.name == name; });
        ASSERT_NE (it, entries.end());
        ASSERT_TRUE (it->isUsable()) << it->problem;

        const auto loaded = store.load (*it);
        ASSERT_TRUE (loaded.isUsable()) << loaded.problem;
        EXPECT_EQ (loaded.name, name);
        EXPECT_EQ (loaded.productVersion, VeltranePresetFile::productVersion());

        VeltranePresetValues::apply (target.parameters, loaded.values);
        for (const auto* id : ids::all)
            EXPECT_EQ (target.parameters.getRawParameterValue (id)->load(),
                       source.parameters.getRawParameterValue (id)->load()) << id << " in round " << round;
        EXPECT_FALSE (VeltranePresetValues::differs (target.parameters, saved));
    }
}

TEST_F (PresetRoundTrip, FileHoldsFormatProductVersionNameAndTheSavedStateParameters)
{
    VeltraneAudioProcessor processor;
    const VeltraneUserPresetStore store;
    ASSERT_EQ (store.save ("Warm Vocal", VeltranePresetValues::capture (processor.parameters), false), "");

    const auto file = presetFolder().getChildFile ("Warm Vocal.veltranepreset");
    ASSERT_TRUE (file.existsAsFile());
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VeltranePreset");
    EXPECT_EQ (xml->getIntAttribute ("formatVersion"), 1);
    EXPECT_EQ (xml->getStringAttribute ("productVersion"), VeltranePresetFile::productVersion());
    EXPECT_TRUE (std::regex_match (VeltranePresetFile::productVersion().toStdString(), std::regex ("[0-9]+\\.[0-9]+\\.[0-9]+")))
        << VeltranePresetFile::productVersion();
    EXPECT_EQ (xml->getStringAttribute ("name"), "Warm Vocal");

    // The same PARAM elements, in the same order, as the host's saved state.
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const auto state = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (state, nullptr);
    const auto* settings = xml->getChildByName ("VELTRANE");
    ASSERT_NE (settings, nullptr);
    ASSERT_EQ (settings->getNumChildElements(), state->getNumChildElements());
    for (int i = 0; i < state->getNumChildElements(); ++i)
    {
        const auto* mine = settings->getChildElement (i);
        const auto* theirs = state->getChildElement (i);
        EXPECT_EQ (mine->getTagName(), theirs->getTagName());
        EXPECT_EQ (mine->getStringAttribute ("id"), theirs->getStringAttribute ("id"));
        EXPECT_EQ (mine->getDoubleAttribute ("value"), theirs->getDoubleAttribute ("value")) << mine->getStringAttribute ("id");
    }
}

TEST (PresetValues, DiffersOnlyWhenAListedParameterMoved)
{
    VeltraneAudioProcessor processor;
    const auto vocalLead = VeltranePresetValues::factory (7);
    VeltranePresetValues::apply (processor.parameters, vocalLead);
    const auto applied = VeltranePresetValues::capture (processor.parameters, vocalLead);
    EXPECT_FALSE (VeltranePresetValues::differs (processor.parameters, applied));

    // The faders are not part of a factory preset.
    auto* fader = processor.parameters.getParameter (ids::inputGain);
    fader->setValueNotifyingHost (0.3f);
    EXPECT_FALSE (VeltranePresetValues::differs (processor.parameters, applied));

    auto* mix = processor.parameters.getParameter (ids::mix);
    mix->setValueNotifyingHost (mix->convertTo0to1 (60.0f));
    EXPECT_TRUE (VeltranePresetValues::differs (processor.parameters, applied));
    mix->setValueNotifyingHost (mix->convertTo0to1 (100.0f));
    EXPECT_FALSE (VeltranePresetValues::differs (processor.parameters, applied));
}
