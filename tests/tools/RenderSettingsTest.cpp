#include "RenderFiles.h"

#include "processor/dsp/maths/VeltraneOffRule.h"
#include "processor/parameters/VeltraneParameterIds.h"
#include "processor/parameters/VeltraneParameterTable.h"
#include "presets/VeltraneFactoryPresets.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class RenderSettings : public RenderInputTest
{
protected:
    // User presets come from the test's own folder, never from the user's.
    void SetUp() override
    {
        RenderInputTest::SetUp();
        ::setenv ("XDG_DATA_HOME", dir.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        ::unsetenv ("XDG_DATA_HOME");
        RenderInputTest::TearDown();
    }

    // Renders with the given options and returns the saved state file.
    juce::File renderAndSave (const juce::StringArray& options)
    {
        const auto state = dir.getChildFile ("state-" + juce::String (++count));
        juce::StringArray args { input.getFullPathName(), "-o", dir.getChildFile ("out.wav").getFullPathName(),
                                 "--save-state", state.getFullPathName() };
        args.addArray (options);
        const auto r = render (args);
        EXPECT_EQ (r.exitCode, 0) << r.output;
        return state;
    }

    int count = 0;
};
} // namespace

// Real units go through the compressor's laws to the nearest 0.001 knob step: thresholds
// run +5 dB (at 1/6 and below) to -40 dB (at 1), linear between the marks, so -18 dB is
// 0.8; attack is 20 us * 2000^(p/0.999) with 8 ms fixed at the top, release 2 ms *
// 2500^(p/0.999) with 160 ms at the top.
TEST_F (RenderSettings, RealUnitsConvertThroughTheCompressorLaws)
{
    struct Case
    {
        const char* id;
        const char* value;
        float position;
    };
    const Case cases[] = {
        { "compressorAThreshold", "-40dB", 1.0f },
        { "compressorAThreshold", "-18dB", 0.8f },
        { "compressorAThreshold", "-18 dB", 0.8f },
        { "compressorBThreshold", "-10DB", 0.667f },
        { "compressorAThreshold", "0dB", 0.333f },
        { "compressorAThreshold", "+5dB", 0.166f },
        { "compressorAThreshold", "off", 0.0f },
        { "compressorAThreshold", "0.8", 0.8f },      // a bare knob position still works
        { "compressorAAttack", "0.02ms", 0.0f },
        { "compressorAAttack", "0.9ms", 0.5f },
        { "compressorBAttack", "39.7ms", 0.998f },
        { "compressorAAttack", "8ms", 1.0f },          // the fixed top setting, exactly 8 ms
        { "compressorAAttack", "3ms", 0.659f },
        { "compressorARelease", "2ms", 0.0f },
        { "compressorARelease", "100.4ms", 0.5f },
        { "compressorBRelease", "0.1s", 0.499f },     // 99.6 ms is nearer than 100.4 ms
        { "compressorARelease", "4.96s", 0.998f },
        { "compressorARelease", "160ms", 1.0f },
        { "compressorARelease", "120ms", 0.523f },
        { "compressorARelease", "0.25", 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + "=" + c.value);
        const auto state = renderAndSave ({ "--set", juce::String (c.id) + "=" + c.value });
        EXPECT_NEAR (savedParameter (state, c.id), c.position, 1.0e-6f);
    }
}

TEST_F (RenderSettings, OrdinaryParametersTakeTheirUnitsAndChoicesIgnoreCase)
{
    namespace ids = VeltraneParameterIds;
    const auto state = renderAndSave ({ "--set", "INPUTGAIN=-6dB", "--set", "inputHP=0.1kHz", "--set", "outputLP=12000 Hz",
                                        "--set", "mix=50%", "--set", "compressoraratio=limit", "--set", "vuSpeed=Slow",
                                        "--set", "drivetype=mud slide", "--set", "inputVuReference=-6 DB",
                                        "--set", "enabled=ON" });
    const std::pair<const char*, float> expected[] = {
        { ids::inputGain, -6.0f }, { ids::inputHP, 100.0f }, { ids::outputLP, 12000.0f }, { ids::mix, 50.0f },
        { ids::compressorARatio, 5.0f }, { ids::vuSpeed, 0.0f }, { ids::driveType, 2.0f },
        { ids::inputVuReference, 1.0f }, { ids::enabled, 1.0f },
    };
    for (const auto& [id, value] : expected)
        EXPECT_NEAR (savedParameter (state, id), value, 1.0e-4f) << id;
}

TEST_F (RenderSettings, MistakesNameTheUnitsAndNearestIds)
{
    const auto out = dir.getChildFile ("out.wav");
    struct Case
    {
        const char* setting;
        std::vector<const char*> mentions;
    };
    const Case cases[] = {
        { "inputGian=-6", { "unknown parameter ID 'inputGian'", "did you mean inputGain?" } },
        { "threshold=-18dB", { "did you mean compressorAThreshold, compressorBThreshold?" } },
        { "compressorAThreshold=-50dB", { "outside -40 .. +5 dB", "takes a threshold from -40 to +5 dB" } },
        { "compressorAThreshold=-18ms", { "unit 'ms' does not fit", "(e.g. -18dB)" } },
        { "compressorAThreshold=1.5", { "knob position 1.5", "outside 0 .. 1" } },
        { "compressorAAttack=50ms", { "outside 0.02 ms .. 39.7 ms", "in ms or s" } },
        { "compressorARelease=10s", { "outside 2 ms .. 4.96 s" } },
        { "compressorARelease=fast", { "is not a number", "a time from 2 ms to 4.96 s" } },
        { "inputHP=80dB", { "unit 'dB' does not fit inputHP", "20 .. 1000 Hz (Hz or kHz)" } },
        { "mix=lots", { "is not a number", "mix takes a value 0 .. 100 %" } },
        { "mix=5-0", { "is not a number" } },
        { "vuSpeed=fastest", { "must be an index from 0 to 2 or one of: SLOW, NORMAL, FAST" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.setting);
        const auto r = render ({ input.getFullPathName(), "-o", out.getFullPathName(), "--set", c.setting });
        EXPECT_NE (r.exitCode, 0);
        EXPECT_TRUE (r.output.startsWith ("veltrane-render: error: ")) << r.output;
        EXPECT_EQ (juce::StringArray::fromLines (r.output.trimEnd()).size(), 1) << r.output;
        for (const auto* m : c.mentions)
            EXPECT_TRUE (r.output.contains (m)) << "missing: " << m << "\n" << r.output;
        EXPECT_FALSE (out.exists());
    }
}

// --preset sets what the editor's preset list sets; it applies after --load-state and
// before --set.
TEST_F (RenderSettings, PresetsApplyBetweenLoadedStateAndSettings)
{
    namespace ids = VeltraneParameterIds;
    const auto vocal = renderAndSave ({ "--preset", "vocal LEAD" });
    EXPECT_NEAR (savedParameter (vocal, ids::compressorAThreshold), 0.42f, 1.0e-6f);
    EXPECT_NEAR (savedParameter (vocal, ids::compressorBThreshold), 0.36f, 1.0e-6f);
    EXPECT_EQ (savedParameter (vocal, ids::compressorARatio), 2.0f);
    EXPECT_NEAR (savedParameter (vocal, ids::compressorBRelease), VeltraneFactoryPresets::releasePosition (2.0f), 1.0e-3f);

    // A loaded state with other thresholds and a drive: the preset replaces what it sets
    // and keeps the rest (it does not touch the faders); --set has the last word.
    const auto loaded = renderAndSave ({ "--set", "compressorAThreshold=0.9", "--set", "outputGain=-3", "--set", "inputDrive=40" });
    const auto mixed = renderAndSave ({ "--load-state", loaded.getFullPathName(), "--preset", "Vo Don Gravita",
                                        "--set", "compressorBThreshold=-18dB" });
    EXPECT_NEAR (savedParameter (mixed, ids::compressorAThreshold), 0.42f, 1.0e-6f);
    EXPECT_NEAR (savedParameter (mixed, ids::inputDrive), 50.0f, 1.0e-4f);
    EXPECT_NEAR (savedParameter (mixed, ids::outputGain), -3.0f, 1.0e-4f);
    EXPECT_NEAR (savedParameter (mixed, ids::compressorBThreshold), 0.8f, 1.0e-6f);

    const auto unknown = render ({ input.getFullPathName(), "--preset", "Vocals" });
    EXPECT_NE (unknown.exitCode, 0);
    EXPECT_TRUE (unknown.output.contains ("unknown preset 'Vocals'; the presets are: Default, Mix Bus")) << unknown.output;

    const auto list = render ({ "--list-presets" });
    ASSERT_EQ (list.exitCode, 0);
    for (int i = 0; i < VeltraneFactoryPresets::count; ++i)
        EXPECT_TRUE (list.output.contains (VeltraneFactoryPresets::preset (i).name)) << i;
}

// User presets live under $XDG_DATA_HOME; --save-preset stores the settings after --preset
// and --set, and --preset finds them again by name in any case.
TEST_F (RenderSettings, UserPresetsAreSavedListedAndApplied)
{
    namespace ids = VeltraneParameterIds;
    const auto data = dir.getChildFile ("data");

    const auto saved = renderAndSave ({ "--preset", "Drum Bus", "--set", "compressorAThreshold=-18dB", "--set", "mix=75",
                                        "--save-preset", "My Drums" });
    EXPECT_TRUE (data.getChildFile ("VELTRANE/Presets").isDirectory());

    const auto list = render ({ "--list-presets" });
    ASSERT_EQ (list.exitCode, 0);
    EXPECT_TRUE (list.output.contains ("My Drums")) << list.output;
    EXPECT_TRUE (list.output.contains ("user")) << list.output;

    const auto applied = renderAndSave ({ "--preset", "my drums" });
    for (const auto* id : { ids::compressorAThreshold, ids::compressorBThreshold, ids::mix, ids::driveType, ids::compressorARelease })
        EXPECT_EQ (savedParameter (applied, id), savedParameter (saved, id)) << id;
    EXPECT_NEAR (savedParameter (applied, ids::compressorAThreshold), 0.8f, 1.0e-6f);
    EXPECT_NEAR (savedParameter (applied, ids::mix), 75.0f, 1.0e-4f);

    const std::pair<const char*, const char*> refused[] = {
        { "My Drums", "already exists" },
        { "default", "is a factory preset" },
        { "../escape", "cannot save preset '../escape'" },
    };
    for (const auto& [name, mentions] : refused)
    {
        const auto r = render ({ input.getFullPathName(), "-o", dir.getChildFile ("x.wav").getFullPathName(), "--save-preset", name });
        EXPECT_NE (r.exitCode, 0) << name;
        EXPECT_TRUE (r.output.startsWith ("veltrane-render: error: ") && r.output.contains (mentions)) << r.output;
    }
}

TEST_F (RenderSettings, ListsEveryParameterAndPrintsTheVersion)
{
    const auto list = render ({ "--list-parameters" });
    ASSERT_EQ (list.exitCode, 0) << list.output;
    const auto lines = juce::StringArray::fromLines (list.output.trimEnd());
    ASSERT_EQ (lines.size(), 1 + (int) VeltraneParameterIds::all.size()) << list.output;
    for (size_t i = 0; i < VeltraneParameterIds::all.size(); ++i)
        EXPECT_TRUE (lines[(int) i + 1].startsWith (juce::String (VeltraneParameterIds::all[i]) + " ")) << lines[(int) i + 1];

    const auto find = [&lines] (const juce::String& id)
    {
        for (const auto& l : lines)
            if (l.startsWith (id + " "))
                return l;
        return juce::String();
    };
    EXPECT_TRUE (find ("inputGain").contains ("-96 .. 12")) << find ("inputGain");
    EXPECT_TRUE (find ("compressorAThreshold").contains ("-40 .. +5 dB, off")) << find ("compressorAThreshold");
    EXPECT_TRUE (find ("compressorARelease").contains ("100.4 ms")) << find ("compressorARelease");
    EXPECT_TRUE (find ("compressorBRatio").contains ("2:1") && find ("compressorBRatio").contains ("LIMIT"));
    EXPECT_TRUE (find ("enabled").contains ("on")) << find ("enabled");

    const auto version = render ({ "--version" });
    ASSERT_EQ (version.exitCode, 0);
    EXPECT_EQ (version.output.trim(), "veltrane-render (QV Veltrane 1.0.0)");
}

// The listing is the parameter table: every row in order, its numbers reading back as the
// row's range and default, lists with their entries, knob positions through their laws.
TEST_F (RenderSettings, ListingReadsBackAsTheParameterTable)
{
    namespace table = VeltraneParameterTable;
    const auto list = render ({ "--list-parameters" });
    ASSERT_EQ (list.exitCode, 0) << list.output;
    const auto lines = juce::StringArray::fromLines (list.output.trimEnd());
    ASSERT_EQ (lines.size(), 1 + (int) table::rows.size()) << list.output;

    for (size_t i = 0; i < table::rows.size(); ++i)
    {
        const auto& row = table::rows[i];
        const auto line = lines[(int) i + 1];
        SCOPED_TRACE (line.toStdString());
        const auto column = [&line] (int from, int to) { return line.substring (from, to).trim(); };
        const auto range = column (24, 48), unit = column (48, 53), defaultText = column (53, 66),
                   notes = column (66, line.length());

        EXPECT_EQ (column (0, 24), juce::String (row.id));

        if (row.law != table::KnobLaw::none)
        {
            const bool threshold = row.law == table::KnobLaw::threshold;
            EXPECT_EQ (unit, threshold ? "dB" : "ms");
            EXPECT_FLOAT_EQ (notes.fromLastOccurrenceOf ("(default ", false, false).getFloatValue(), row.defaultValue);
            const double lawDefault = table::lawValue (row.law, row.defaultValue);
            if (threshold && VeltraneOffRule::isOff (row.defaultValue))
                EXPECT_EQ (defaultText, "off");
            else
                EXPECT_NEAR (defaultText.getDoubleValue(), threshold ? lawDefault : 1000.0 * lawDefault, 0.05);
        }
        else if (row.kind == table::Kind::list)
        {
            EXPECT_EQ (range, "list");
            EXPECT_EQ (defaultText, table::choices (row)[(int) row.defaultValue]);
            EXPECT_EQ (notes, table::choices (row).joinIntoString (", "));
        }
        else if (row.kind == table::Kind::toggle)
        {
            EXPECT_EQ (range, "switch");
            EXPECT_EQ (defaultText, row.defaultValue >= 0.5f ? "on" : "off");
        }
        else
        {
            EXPECT_FLOAT_EQ (range.upToFirstOccurrenceOf (" .. ", false, false).getFloatValue(), row.start);
            EXPECT_FLOAT_EQ (range.fromFirstOccurrenceOf (" .. ", false, false).getFloatValue(), row.end);
            EXPECT_EQ (unit, juce::String (row.unit));
            EXPECT_FLOAT_EQ (defaultText.getFloatValue(), row.defaultValue);
        }
    }
}
