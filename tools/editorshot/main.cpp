// Renders the editor, headless, at each UI size into editor-<percent>.png, with a test
// tone running through the processor so that the read-outs show something.

#include "editor/VeltraneAudioProcessorEditor.h"
#include "processor/VeltraneAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iostream>

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto folder = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                 : juce::File::getCurrentWorkingDirectory();
    if (! folder.isDirectory() && ! folder.createDirectory())
    {
        std::cerr << "veltrane-editorshot: error: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    VeltraneAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < 200; ++b)
    {
        for (int i = 0; i < 512; ++i)
        {
            const auto v = 0.3f * (float) std::sin (juce::MathConstants<double>::twoPi * 220.0 * (b * 512 + i) / 48000.0);
            block.setSample (0, i, v);
            block.setSample (1, i, v);
        }
        processor.processBlock (block, midi);
    }

    const int widths[] = { 1064, 1596, 2128 };
    for (int width : widths)
    {
        auto editor = std::make_unique<VeltraneAudioProcessorEditor> (processor);
        editor->setSize (width, (int) std::lround (width * 1247.0 / 2128.0));
        editor->timerCallback();

        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        const auto file = folder.getChildFile ("editor-" + juce::String (std::lround (100.0 * width / 2128.0)) + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
        {
            std::cerr << "veltrane-editorshot: error: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFullPathName() << "\n";
    }
    return 0;
}
