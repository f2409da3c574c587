#include <gtest/gtest.h>

#include <juce_audio_devices/juce_audio_devices.h>

// The Standalone's audio settings list the device types of the shared code's audio device
// module; on Linux both ALSA and JACK (JUCE loads libjack when a JACK device is opened).
TEST (StandaloneDeviceTypes, OffersAlsaAndJack)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioDeviceManager manager;
    juce::OwnedArray<juce::AudioIODeviceType> types;
    manager.createAudioDeviceTypes (types);

    juce::StringArray names;
    for (auto* type : types)
        names.add (type->getTypeName());

    EXPECT_TRUE (names.contains ("ALSA")) << names.joinIntoString (", ").toStdString();
    EXPECT_TRUE (names.contains ("JACK")) << names.joinIntoString (", ").toStdString();
}
