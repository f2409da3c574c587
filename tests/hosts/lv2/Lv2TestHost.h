#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>
#include <lv2/atom/forge.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A minimal LV2 host on lilv: loads one bundle, instantiates the plug-in with the features a
// JUCE plug-in needs, and talks to it through its atom ports the way a DAW does (patch:Set to
// change a parameter, patch:Get to ask for values, patch:Set replies read back).
class Lv2TestHost
{
public:
    struct ScalePoint
    {
        std::string label;
        float value = 0.0f;
    };

    struct Reply
    {
        std::string property;
        float value = 0.0f;
    };

    Lv2TestHost (const std::string& bundleDirectory, const std::string& pluginUri, double sampleRate, int blockSize);
    ~Lv2TestHost();

    Lv2TestHost (const Lv2TestHost&) = delete;
    Lv2TestHost& operator= (const Lv2TestHost&) = delete;

    bool isLoaded() const { return instance != nullptr; }

    // The parameters the plug-in declares writable, as full URIs.
    std::vector<std::string> writableParameters() const;
    std::vector<ScalePoint> scalePoints (const std::string& parameterUri) const;
    std::string maintainerMailbox() const;

    // A number the description gives for a subject (lv2:default, lv2:minimum ...); NaN if none.
    float number (const std::string& subjectUri, const char* predicateUri) const;

    // Queue messages for the next block.
    void set (const std::string& parameterUri, float value);
    void get();                                    // every value
    void get (const std::string& parameterUri);    // one value
    void getFor (const std::string& subjectUri);   // a request addressed to another subject

    // Runs one block of silence with the queued messages and returns the patch:Set replies.
    std::vector<Reply> run();

    // The plug-in's state as a host writes it into a session (Turtle), and read back from
    // such text into this instance; false when lilv cannot read it.
    std::string saveState();
    bool restoreState (const std::string& turtle);

    // The presets the bundle declares (URIs), a preset's label, and loading one.
    std::vector<std::string> presets();
    std::string presetLabel (const std::string& presetUri) const;
    bool loadPreset (const std::string& presetUri);

private:
    LV2_URID map (const std::string& uri);
    void restore (const LilvState* state);
    const char* unmap (LV2_URID urid) const;
    void beginMessage (LV2_Atom_Forge_Frame& frame, LV2_URID type);

    static LV2_URID mapCallback (LV2_URID_Map_Handle handle, const char* uri);
    static const char* unmapCallback (LV2_URID_Unmap_Handle handle, LV2_URID urid);

    int blockSize;
    LilvWorld* world = nullptr;
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;

    std::map<std::string, LV2_URID> uridsByUri;
    std::deque<std::string> urisByUrid { "" };   // stable addresses for unmap
    LV2_URID_Map mapFeatureData { this, mapCallback };
    LV2_URID_Unmap unmapFeatureData { this, unmapCallback };
    int32_t maxBlock = 0, minBlock = 1, sequenceSize = 0;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> featureStorage;
    std::vector<const LV2_Feature*> features;

    std::vector<std::vector<float>> audioBuffers;
    std::vector<float> controlValues;
    std::vector<uint64_t> atomIn, atomOut;   // 8-byte aligned atom buffers
    uint32_t atomOutCapacity = 0;
    LV2_Atom_Forge forge {};
    LV2_Atom_Forge_Frame sequenceFrame {};
};
