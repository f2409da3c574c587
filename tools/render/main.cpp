#include "VeltraneRenderOptions.h"
#include "VeltraneRenderSession.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = VeltraneRenderOptions::parse (args);

    if (const auto* problem = std::get_if<juce::String> (&parsed))
    {
        std::cerr << "veltrane-render: error: " << *problem << std::endl;
        return 2;
    }

    const auto& options = std::get<VeltraneRenderOptions> (parsed);

    if (options.showHelp)
    {
        std::cout << VeltraneRenderOptions::usage();
        return 0;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return runVeltraneRender (options, std::cout, std::cerr);
}
