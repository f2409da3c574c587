#include "Lv2TestHost.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>

#include <cstring>
#include <limits>

namespace
{
constexpr uint32_t atomBufferBytes = 65536;

// lilv nodes freed on scope exit.
struct Node
{
    explicit Node (LilvNode* n) : node (n) {}
    ~Node() { lilv_node_free (node); }
    Node (const Node&) = delete;
    Node& operator= (const Node&) = delete;
    LilvNode* node;
};
} // namespace

Lv2TestHost::Lv2TestHost (const std::string& bundleDirectory, const std::string& pluginUri,
                          double sampleRate, int block)
    : blockSize (block), maxBlock (block), sequenceSize ((int32_t) atomBufferBytes)
{
    world = lilv_world_new();
    const auto bundlePath = bundleDirectory.back() == '/' ? bundleDirectory : bundleDirectory + "/";
    Node bundle { lilv_new_file_uri (world, nullptr, bundlePath.c_str()) };
    lilv_world_load_bundle (world, bundle.node);

    Node uri { lilv_new_uri (world, pluginUri.c_str()) };
    plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri.node);
    if (plugin == nullptr)
        return;

    options = {
        { LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), map (LV2_ATOM__Int), &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), map (LV2_ATOM__Int), &minBlock },
        { LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), map (LV2_ATOM__Int), &sequenceSize },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    featureStorage = {
        { LV2_URID__map, &mapFeatureData },
        { LV2_URID__unmap, &unmapFeatureData },
        { LV2_OPTIONS__options, options.data() },
        { LV2_BUF_SIZE__boundedBlockLength, nullptr },
    };
    for (auto& f : featureStorage)
        features.push_back (&f);
    features.push_back (nullptr);

    instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());
    if (instance == nullptr)
        return;

    Node audioClass { lilv_new_uri (world, LV2_CORE__AudioPort) };
    Node atomClass { lilv_new_uri (world, LV2_ATOM__AtomPort) };
    Node controlClass { lilv_new_uri (world, LV2_CORE__ControlPort) };
    Node inputClass { lilv_new_uri (world, LV2_CORE__InputPort) };

    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    audioBuffers.resize (numPorts);
    controlValues.resize (numPorts, 0.0f);
    atomIn.assign (atomBufferBytes / sizeof (uint64_t), 0);
    atomOut.assign (atomBufferBytes / sizeof (uint64_t), 0);

    for (uint32_t i = 0; i < numPorts; ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, i);
        const bool isInput = lilv_port_is_a (plugin, port, inputClass.node);

        if (lilv_port_is_a (plugin, port, audioClass.node))
        {
            audioBuffers[i].assign ((size_t) blockSize, 0.0f);
            lilv_instance_connect_port (instance, i, audioBuffers[i].data());
        }
        else if (lilv_port_is_a (plugin, port, atomClass.node))
        {
            lilv_instance_connect_port (instance, i, isInput ? atomIn.data() : atomOut.data());
        }
        else if (lilv_port_is_a (plugin, port, controlClass.node))
        {
            LilvNode* defaultValue = nullptr;
            lilv_port_get_range (plugin, port, &defaultValue, nullptr, nullptr);
            if (defaultValue != nullptr)
                controlValues[i] = lilv_node_as_float (defaultValue);
            lilv_node_free (defaultValue);
            lilv_instance_connect_port (instance, i, &controlValues[i]);
        }
    }

    lv2_atom_forge_init (&forge, &mapFeatureData);
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomIn.data()), atomBufferBytes);
    lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);
    lilv_instance_activate (instance);
}

Lv2TestHost::~Lv2TestHost()
{
    if (instance != nullptr)
    {
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
    lilv_world_free (world);
}

std::vector<std::string> Lv2TestHost::writableParameters() const
{
    std::vector<std::string> result;
    Node writable { lilv_new_uri (world, LV2_PATCH__writable) };
    if (auto* nodes = lilv_world_find_nodes (world, lilv_plugin_get_uri (plugin), writable.node, nullptr))
    {
        LILV_FOREACH (nodes, i, nodes)
            result.emplace_back (lilv_node_as_uri (lilv_nodes_get (nodes, i)));
        lilv_nodes_free (nodes);
    }
    return result;
}

std::vector<Lv2TestHost::ScalePoint> Lv2TestHost::scalePoints (const std::string& parameterUri) const
{
    std::vector<ScalePoint> result;
    Node parameter { lilv_new_uri (world, parameterUri.c_str()) };
    Node scalePoint { lilv_new_uri (world, LV2_CORE__scalePoint) };
    Node label { lilv_new_uri (world, LILV_NS_RDFS "label") };
    Node value { lilv_new_uri (world, LILV_NS_RDF "value") };

    if (auto* points = lilv_world_find_nodes (world, parameter.node, scalePoint.node, nullptr))
    {
        LILV_FOREACH (nodes, i, points)
        {
            const auto* point = lilv_nodes_get (points, i);
            Node pointLabel { lilv_world_get (world, point, label.node, nullptr) };
            Node pointValue { lilv_world_get (world, point, value.node, nullptr) };
            if (pointLabel.node != nullptr && pointValue.node != nullptr)
                result.push_back ({ lilv_node_as_string (pointLabel.node), lilv_node_as_float (pointValue.node) });
        }
        lilv_nodes_free (points);
    }
    return result;
}

std::string Lv2TestHost::maintainerMailbox() const
{
    Node mailbox { lilv_plugin_get_author_email (plugin) };
    return mailbox.node != nullptr ? lilv_node_as_uri (mailbox.node) : std::string();
}

float Lv2TestHost::number (const std::string& subjectUri, const char* predicateUri) const
{
    Node subject { lilv_new_uri (world, subjectUri.c_str()) };
    Node predicate { lilv_new_uri (world, predicateUri) };
    Node value { lilv_world_get (world, subject.node, predicate.node, nullptr) };
    return value.node != nullptr ? lilv_node_as_float (value.node) : std::numeric_limits<float>::quiet_NaN();
}

void Lv2TestHost::beginMessage (LV2_Atom_Forge_Frame& frame, LV2_URID type)
{
    lv2_atom_forge_frame_time (&forge, 0);
    lv2_atom_forge_object (&forge, &frame, 0, type);
}

void Lv2TestHost::set (const std::string& parameterUri, float value)
{
    LV2_Atom_Forge_Frame frame;
    beginMessage (frame, map (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, map (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, map (parameterUri));
    lv2_atom_forge_key (&forge, map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    lv2_atom_forge_pop (&forge, &frame);
}

void Lv2TestHost::get()
{
    LV2_Atom_Forge_Frame frame;
    beginMessage (frame, map (LV2_PATCH__Get));
    lv2_atom_forge_pop (&forge, &frame);
}

void Lv2TestHost::get (const std::string& parameterUri)
{
    LV2_Atom_Forge_Frame frame;
    beginMessage (frame, map (LV2_PATCH__Get));
    lv2_atom_forge_key (&forge, map (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, map (parameterUri));
    lv2_atom_forge_pop (&forge, &frame);
}

void Lv2TestHost::getFor (const std::string& subjectUri)
{
    LV2_Atom_Forge_Frame frame;
    beginMessage (frame, map (LV2_PATCH__Get));
    lv2_atom_forge_key (&forge, map (LV2_PATCH__subject));
    lv2_atom_forge_urid (&forge, map (subjectUri));
    lv2_atom_forge_pop (&forge, &frame);
}

std::vector<Lv2TestHost::Reply> Lv2TestHost::run()
{
    std::vector<Reply> replies;
    if (instance == nullptr)
        return replies;

    lv2_atom_forge_pop (&forge, &sequenceFrame);

    // The output port gets the whole buffer as an empty chunk to write into.
    auto* out = reinterpret_cast<LV2_Atom*> (atomOut.data());
    out->size = atomBufferBytes - sizeof (LV2_Atom);
    out->type = map (LV2_ATOM__Chunk);

    lilv_instance_run (instance, (uint32_t) blockSize);

    const auto setType = map (LV2_PATCH__Set);
    const auto objectType = map (LV2_ATOM__Object);
    const auto propertyKey = map (LV2_PATCH__property);
    const auto valueKey = map (LV2_PATCH__value);
    const auto floatType = map (LV2_ATOM__Float);
    const auto uridType = map (LV2_ATOM__URID);

    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (atomOut.data());
    if (sequence->atom.type == map (LV2_ATOM__Sequence))
    {
        LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
        {
            if (event->body.type != objectType)
                continue;
            const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
            if (object->body.otype != setType)
                continue;

            const LV2_Atom* property = nullptr;
            const LV2_Atom* value = nullptr;
            lv2_atom_object_get (object, propertyKey, &property, valueKey, &value, 0);
            if (property != nullptr && property->type == uridType && value != nullptr && value->type == floatType)
                replies.push_back ({ unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body),
                                     reinterpret_cast<const LV2_Atom_Float*> (value)->body });
        }
    }

    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomIn.data()), atomBufferBytes);
    lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);
    return replies;
}

LV2_URID Lv2TestHost::map (const std::string& uri)
{
    const auto found = uridsByUri.find (uri);
    if (found != uridsByUri.end())
        return found->second;
    const auto urid = (LV2_URID) urisByUrid.size();
    urisByUrid.push_back (uri);
    uridsByUri.emplace (uri, urid);
    return urid;
}

const char* Lv2TestHost::unmap (LV2_URID urid) const
{
    return urid < urisByUrid.size() ? urisByUrid[urid].c_str() : nullptr;
}

LV2_URID Lv2TestHost::mapCallback (LV2_URID_Map_Handle handle, const char* uri)
{
    return static_cast<Lv2TestHost*> (handle)->map (uri);
}

const char* Lv2TestHost::unmapCallback (LV2_URID_Unmap_Handle handle, LV2_URID urid)
{
    return static_cast<Lv2TestHost*> (handle)->unmap (urid);
}

std::string Lv2TestHost::saveState()
{
    if (instance == nullptr)
        return {};

    // Port values are not part of what the plug-in stores; the host keeps none of its own.
    const auto noPortValue = [] (const char*, void*, uint32_t*, uint32_t*) -> const void* { return nullptr; };
    auto* state = lilv_state_new_from_instance (plugin, instance, &mapFeatureData, nullptr, nullptr, nullptr,
                                                nullptr, noPortValue, nullptr, 0, features.data());
    if (state == nullptr)
        return {};

    auto* text = lilv_state_to_string (world, &mapFeatureData, &unmapFeatureData, state,
                                       "urn:veltrane:test:session-state", nullptr);
    std::string turtle = text != nullptr ? text : "";
    lilv_free (text);
    lilv_state_free (state);
    return turtle;
}

bool Lv2TestHost::restoreState (const std::string& turtle)
{
    auto* state = lilv_state_new_from_string (world, &mapFeatureData, turtle.c_str());
    if (state == nullptr)
        return false;
    restore (state);
    lilv_state_free (state);
    return true;
}

std::vector<std::string> Lv2TestHost::presets()
{
    std::vector<std::string> result;
    Node presetClass { lilv_new_uri (world, LV2_PRESETS__Preset) };
    if (auto* related = lilv_plugin_get_related (plugin, presetClass.node))
    {
        LILV_FOREACH (nodes, i, related)
        {
            const auto* preset = lilv_nodes_get (related, i);
            lilv_world_load_resource (world, preset);
            result.emplace_back (lilv_node_as_uri (preset));
        }
        lilv_nodes_free (related);
    }
    return result;
}

std::string Lv2TestHost::presetLabel (const std::string& presetUri) const
{
    Node preset { lilv_new_uri (world, presetUri.c_str()) };
    Node label { lilv_new_uri (world, LILV_NS_RDFS "label") };
    Node value { lilv_world_get (world, preset.node, label.node, nullptr) };
    return value.node != nullptr ? lilv_node_as_string (value.node) : std::string();
}

bool Lv2TestHost::loadPreset (const std::string& presetUri)
{
    Node preset { lilv_new_uri (world, presetUri.c_str()) };
    auto* state = lilv_state_new_from_world (world, &mapFeatureData, preset.node);
    if (state == nullptr)
        return false;
    restore (state);
    lilv_state_free (state);
    return true;
}

void Lv2TestHost::restore (const LilvState* state)
{
    if (instance != nullptr)
        lilv_state_restore (state, instance, nullptr, nullptr, 0, features.data());
}
