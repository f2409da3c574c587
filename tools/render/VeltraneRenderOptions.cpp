#include "VeltraneRenderOptions.h"

namespace
{
bool parseInt (const juce::String& text, int& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789"))
        return false;
    if (t.length() > 9)
        return false;
    out = t.getIntValue();
    return true;
}

bool parsePositiveDouble (const juce::String& text, double& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.eE+-"))
        return false;
    out = t.getDoubleValue();
    return std::isfinite (out) && out > 0.0;
}
} // namespace

juce::String VeltraneRenderOptions::usage()
{
    return "usage: veltrane-render [INPUT.wav] [options]\n"
           "\n"
           "Runs QV Veltrane over an audio file (or a built-in demo signal when no input is\n"
           "given) in host-sized blocks and writes the result.\n"
           "\n"
           "  -o, --output FILE       output file (default: INPUT-veltrane.wav, or veltrane-demo.wav)\n"
           "  --set ID=VALUE          set a parameter in its real units, e.g. --set inputGain=-6;\n"
           "                          switches take 0/1/on/off, lists take an index or a choice name\n"
           "  --block N               host block size in samples (default 512)\n"
           "  --load-state FILE       load a saved plug-in state before the --set options\n"
           "  --save-state FILE       save the plug-in state after the --set options\n"
           "  --bits 16|24|32         output sample format (default 32-bit float)\n"
"  --auto-gain TARGET      measure the peak before the output fader over the first 5 s and\n"
           "                          suggest the output-fader setting that brings it to TARGET dBFS\n"
           "  --json                  print the report as JSON\n"
           "  --keep-latency          keep the plug-in's latency in the output instead of removing it\n"
           "  --demo-seconds S        length of the demo signal (default 8)\n"
           "  --demo-rate HZ          sample rate of the demo signal (default 48000)\n"
           "  -h, --help              show this text\n";
}

std::variant<VeltraneRenderOptions, juce::String> VeltraneRenderOptions::parse (const juce::StringArray& args)
{
    VeltraneRenderOptions o;
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];

        const auto needValue = [&] (juce::String& value) -> bool
        {
            if (i + 1 >= args.size())
                return false;
            value = args[++i];
            return true;
        };

        juce::String value;

        if (a == "-h" || a == "--help")
        {
            o.showHelp = true;
        }
        else if (a == "-o" || a == "--output")
        {
            if (! needValue (value) || value.isEmpty())
                return juce::String ("option " + a + " needs a file name");
            o.output = cwd.getChildFile (value);
        }
        else if (a == "--set")
        {
            if (! needValue (value))
                return juce::String ("option --set needs ID=VALUE");
            const auto eq = value.indexOfChar ('=');
            if (eq <= 0)
                return juce::String ("option --set needs ID=VALUE, got '" + value + "'");
            o.settings.emplace_back (value.substring (0, eq).trim(), value.substring (eq + 1).trim());
        }
        else if (a == "--block")
        {
            if (! needValue (value) || ! parseInt (value, o.blockSize) || o.blockSize < 1 || o.blockSize > 1 << 20)
                return juce::String ("option --block needs a whole number of samples from 1 to 1048576");
        }
        else if (a == "--load-state")
        {
            if (! needValue (value) || value.isEmpty())
                return juce::String ("option --load-state needs a file name");
            o.loadState = cwd.getChildFile (value);
        }
        else if (a == "--save-state")
        {
            if (! needValue (value) || value.isEmpty())
                return juce::String ("option --save-state needs a file name");
            o.saveState = cwd.getChildFile (value);
        }
        else if (a == "--bits")
        {
            if (! needValue (value) || ! parseInt (value, o.bitsPerSample)
                || (o.bitsPerSample != 16 && o.bitsPerSample != 24 && o.bitsPerSample != 32))
                return juce::String ("option --bits takes 16, 24 or 32");
        }
        else if (a == "--auto-gain")
        {
            double target = 0.0;
            const bool number = needValue (value) && value.trim().containsOnly ("0123456789.eE+-")
                                && value.trim().isNotEmpty();
            target = value.getDoubleValue();
            if (! number || ! std::isfinite (target) || target < -60.0 || target > 0.0)
                return juce::String ("option --auto-gain needs a target peak from -60 to 0 dBFS");
            o.autoGainTargetDb = (float) target;
        }
        else if (a == "--json")
        {
            o.json = true;
        }
        else if (a == "--keep-latency")
        {
            o.compensateLatency = false;
        }
        else if (a == "--demo-seconds")
        {
            if (! needValue (value) || ! parsePositiveDouble (value, o.demoSeconds) || o.demoSeconds > 3600.0)
                return juce::String ("option --demo-seconds needs a length in seconds up to 3600");
        }
        else if (a == "--demo-rate")
        {
            if (! needValue (value) || ! parsePositiveDouble (value, o.demoSampleRate)
                || o.demoSampleRate < 8000.0 || o.demoSampleRate > 384000.0)
                return juce::String ("option --demo-rate needs a sample rate from 8000 to 384000");
        }
        else if (a.startsWith ("-") && a.length() > 1)
        {
            return juce::String ("unknown option '" + a + "' (see --help)");
        }
        else
        {
            if (o.input != juce::File())
                return juce::String ("more than one input file given");
            o.input = cwd.getChildFile (a);
        }
    }

    if (o.output == juce::File())
        o.output = o.input == juce::File() ? cwd.getChildFile ("veltrane-demo.wav")
                                           : o.input.getSiblingFile (o.input.getFileNameWithoutExtension() + "-veltrane.wav");

    return o;
}
