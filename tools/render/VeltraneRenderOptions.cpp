#include "VeltraneRenderOptions.h"
#include "VeltraneAudioFileFormats.h"

#include "processor/state/VeltraneStrictNumber.h"

#include <cstring>

namespace
{
bool parseInt (const juce::String& text, int& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789") || t.length() > 9)
        return false;
    out = t.getIntValue();
    return true;
}

std::optional<double> parseNumber (const juce::String& text)
{
    const auto t = text.trim();
    return VeltraneStrictNumber::parse ({ t.toRawUTF8(), t.getNumBytesAsUTF8() });
}

// A level with or without its unit, in any case: "-16LUFS", "-16 lufs", "-16".
std::optional<double> parseLevel (const juce::String& text, const char* unit)
{
    auto t = text.trim();
    if (t.endsWithIgnoreCase (unit))
        t = t.dropLastCharacters ((int) std::strlen (unit));
    return parseNumber (t);
}

bool parsePositiveDouble (const juce::String& text, double& out)
{
    const auto number = parseNumber (text);
    out = number.value_or (0.0);
    return out > 0.0;
}

juce::String unwritable (const juce::File& file)
{
    return "cannot write '" + file.getFileName() + "': the output format follows the file's extension, and "
         + (file.getFileExtension().isEmpty() ? juce::String ("it has none") : "'" + file.getFileExtension() + "' is not one we write")
         + " (supported: " + VeltraneAudioFileFormats::writableExtensionsText() + ")";
}
} // namespace

juce::String VeltraneRenderOptions::version()
{
    return "veltrane-render (QV Veltrane " VELTRANE_VERSION_STRING ")";
}

juce::String VeltraneRenderOptions::usage()
{
    return "usage: veltrane-render [INPUT ...] [options]\n"
           "\n"
           "Runs QV Veltrane over audio files (WAV, AIFF or FLAC; a built-in demo signal when no\n"
           "input is given) in host-sized blocks and writes the results.\n"
           "\n"
           "  -o, --output FILE       output file; its extension picks the format:\n"
           "                          " + VeltraneAudioFileFormats::writableExtensionsText() + "\n"
           "                          (default: INPUT-veltrane.EXT beside the input, or veltrane-demo.wav)\n"
           "  --output-dir DIR        write each output into DIR under its input's name (batches)\n"
           "  --set ID=VALUE          set a parameter in its real units: --set inputGain=-6dB,\n"
           "                          --set compressorAThreshold=-18dB, --set compressorAAttack=3ms,\n"
           "                          --set inputHP=80Hz; switches take on/off, lists a choice name\n"
           "                          or index; IDs and names in any case (see --list-parameters)\n"
           "  --preset NAME           apply a preset after --load-state and before --set\n"
           "  --load-state FILE       load a saved plug-in state first\n"
           "  --save-state FILE       save the plug-in state after --preset and --set\n"
           "  --save-preset NAME      save the settings after --preset and --set as a user preset\n"
           "  --bits 16|24|32i|32     output samples: 16-, 24- or 32-bit (32i) integers, or 32-bit\n"
           "                          float (32, also 32f); WAV takes all four, AIFF and FLAC 16 or\n"
           "                          24 (default: as the input where the output format can keep it)\n"
           "  --no-dither             no TPDF dither when writing 16 or 24 bits\n"
           "  --block N               host block size in samples (default 512)\n"
           "  --jobs N                files rendered at once in a batch (default: one per core)\n"
           "  --auto-gain TARGET      measure the peak before the output fader over the first 5 s and\n"
           "                          suggest the output-fader setting that brings it to TARGET dBFS\n"
           "  --loudness-target L     render twice: measure, then set the output gain that brings the\n"
           "                          integrated loudness to L LUFS (e.g. -16LUFS, -23LUFS, -14LUFS);\n"
           "                          linear gain only, held back where the true peak would pass\n"
           "                          the ceiling\n"
           "  --true-peak-max T       the true-peak ceiling for --loudness-target (default -1dBTP)\n"
           "  --json                  print the report as JSON (an array for a batch)\n"
           "  --keep-latency          keep the plug-in's latency in the output instead of removing it\n"
           "  --demo-seconds S        length of the demo signal (default 8)\n"
           "  --demo-rate HZ          sample rate of the demo signal (default 48000)\n"
           "  --list-parameters       list every parameter ID with its range, unit, default and choices\n"
           "  --list-presets          list the presets\n"
           "  --version               print the product and version\n"
           "  -h, --help              show this text\n";
}

juce::File VeltraneRenderOptions::outputFor (const juce::File& input) const
{
    if (output != juce::File())
        return output;

    if (input == juce::File())
        return (outputDir != juce::File() ? outputDir : juce::File::getCurrentWorkingDirectory())
            .getChildFile ("veltrane-demo.wav");

    const auto extension = VeltraneAudioFileFormats::isWritable (input) ? input.getFileExtension() : juce::String (".wav");

    if (outputDir != juce::File())
        return outputDir.getChildFile (input.getFileNameWithoutExtension() + extension);

    return input.getSiblingFile (input.getFileNameWithoutExtension() + "-veltrane" + extension);
}

std::variant<VeltraneRenderOptions, juce::String> VeltraneRenderOptions::parse (const juce::StringArray& args)
{
    VeltraneRenderOptions o;
    std::optional<float> truePeakMax;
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
            o.showHelp = true;
        else if (a == "--version")
            o.showVersion = true;
        else if (a == "--list-parameters")
            o.listParameters = true;
        else if (a == "--list-presets")
            o.listPresets = true;
        else if (a == "-o" || a == "--output")
        {
            if (! needValue (value) || value.isEmpty())
                return juce::String ("option " + a + " needs a file name");
            o.output = cwd.getChildFile (value);
            if (o.output.isDirectory())
                return "cannot write output '" + o.output.getFullPathName()
                     + "': it is a folder, not a file (--output-dir writes into a folder)";
            if (! VeltraneAudioFileFormats::isWritable (o.output))
                return unwritable (o.output);
        }
        else if (a == "--output-dir")
        {
            if (! needValue (value) || value.isEmpty())
                return juce::String ("option --output-dir needs a folder");
            o.outputDir = cwd.getChildFile (value);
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
        else if (a == "--preset")
        {
            if (! needValue (value) || value.trim().isEmpty())
                return juce::String ("option --preset needs a preset name (see --list-presets)");
            o.preset = value.trim();
        }
        else if (a == "--save-preset")
        {
            if (! needValue (value) || value.trim().isEmpty())
                return juce::String ("option --save-preset needs a preset name");
            o.savePreset = value.trim();
        }
        else if (a == "--block")
        {
            if (! needValue (value) || ! parseInt (value, o.blockSize) || o.blockSize < 1 || o.blockSize > 1 << 20)
                return juce::String ("option --block needs a whole number of samples from 1 to 1048576");
        }
        else if (a == "--jobs")
        {
            if (! needValue (value) || ! parseInt (value, o.jobs) || o.jobs < 1 || o.jobs > 256)
                return juce::String ("option --jobs needs a number of files from 1 to 256");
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
            const auto format = needValue (value) ? VeltraneSampleFormat::parse (value) : std::nullopt;
            if (! format.has_value())
                return juce::String ("option --bits takes 16, 24, 32i (32-bit integer) or 32 (32-bit float)");
            o.sampleFormat = format;
        }
        else if (a == "--no-dither")
            o.dither = false;
        else if (a == "--auto-gain")
        {
            const auto target = needValue (value) ? parseNumber (value) : std::nullopt;
            if (! target.has_value() || *target < -60.0 || *target > 0.0)
                return juce::String ("option --auto-gain needs a target peak from -60 to 0 dBFS");
            o.autoGainTargetDb = (float) *target;
        }
        else if (a == "--loudness-target")
        {
            const auto target = needValue (value) ? parseLevel (value, "lufs") : std::nullopt;
            if (! target.has_value() || *target < -60.0 || *target > -5.0)
                return juce::String ("option --loudness-target needs a loudness from -60 to -5 LUFS, e.g. -16LUFS");
            o.loudnessTarget = o.loudnessTarget.value_or (VeltraneLoudnessTarget {});
            o.loudnessTarget->targetLufs = (float) *target;
        }
        else if (a == "--true-peak-max")
        {
            const auto ceiling = needValue (value) ? parseLevel (value, "dbtp") : std::nullopt;
            if (! ceiling.has_value() || *ceiling < -20.0 || *ceiling > 0.0)
                return juce::String ("option --true-peak-max needs a ceiling from -20 to 0 dBTP, e.g. -1dBTP");
            truePeakMax = (float) *ceiling;
        }
        else if (a == "--json")
            o.json = true;
        else if (a == "--keep-latency")
            o.compensateLatency = false;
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
            return juce::String ("unknown option '" + a + "' (see --help)");
        else
            o.inputs.push_back (cwd.getChildFile (a));
    }

    if (truePeakMax.has_value())
    {
        if (! o.loudnessTarget.has_value())
            return juce::String ("option --true-peak-max goes with --loudness-target");
        o.loudnessTarget->truePeakMaxDb = *truePeakMax;
    }

    if (o.output != juce::File() && o.isBatch())
        return juce::String (o.inputs.size() > 1 ? "option -o names one output; with several inputs use --output-dir"
                                                 : "give either -o or --output-dir, not both");

    if (o.outputDir != juce::File() && o.outputDir.existsAsFile())
        return juce::String ("cannot write into '" + o.outputDir.getFullPathName() + "': it is a file, not a folder");

    return o;
}
