#include "VeltraneParameterListing.h"
#include "VeltraneRenderPresets.h"
#include "VeltraneRenderBatch.h"
#include "VeltraneRenderError.h"
#include "VeltraneRenderOptions.h"
#include "VeltraneRenderSession.h"
#include "VeltraneTemporaryFiles.h"

#include "processor/VeltraneAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <iostream>

namespace
{
int fail (const juce::String& message)
{
    std::cerr << "veltrane-render: error: " << message << std::endl;
    return 1;
}

int renderOne (const VeltraneRenderOptions& o)
{
    const auto input = o.inputs.empty() ? juce::File() : o.inputs.front();

    // Long renders show how far they are, in steps of 5 %, on one rewritten line.
    int shown = -1;
    const auto progress = [&shown] (double done)
    {
        const int percent = (int) (done * 100.0);
        if (percent / 5 != shown / 5)
        {
            std::cerr << "\rrendering " << percent << "%" << std::flush;
            shown = percent;
        }
    };
    // About a minute of stereo 16-bit audio or more (the demo renders in moments).
    const bool isLong = input.getSize() > 60 * 48000 * 4;
    const auto report = renderVeltraneFile (o, input, o.outputFor (input), isLong ? std::function<void (double)> (progress)
                                                                                  : std::function<void (double)>());
    if (shown >= 0)
        std::cerr << "\n";

    if (o.json)
        report.printJson (std::cout);
    else
        report.printText (std::cout);

    if (const auto warning = report.clipWarning(); warning.isNotEmpty())
        std::cerr << "veltrane-render: warning: " << warning << std::endl;
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // Before any thread exists: Ctrl-C, SIGTERM and SIGHUP remove the temporary outputs.
    VeltraneTemporaryFiles::removeOnSignals();
    // A file-size limit then fails the write with "File too large" instead of killing us.
    std::signal (SIGXFSZ, SIG_IGN);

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
    if (options.showVersion)
    {
        std::cout << VeltraneRenderOptions::version() << std::endl;
        return 0;
    }

    juce::ScopedJuceInitialiser_GUI juce;

    try
    {
        // Settings are checked once, on a processor of their own, before any file is touched.
        VeltraneAudioProcessor scratch;

        if (options.listParameters || options.listPresets)
        {
            if (options.listParameters)
                printVeltraneParameterList (std::cout);
            if (options.listPresets)
                VeltraneRenderPresets::print (std::cout);
            return 0;
        }

        applyVeltraneSettings (options, scratch, scratch.parameters);
        saveVeltraneSettings (options, scratch, scratch.parameters);

        return options.isBatch() ? runVeltraneBatch (options, std::cout, std::cerr) : renderOne (options);
    }
    catch (const VeltraneRenderError& e)
    {
        return fail (e.message);
    }
}
