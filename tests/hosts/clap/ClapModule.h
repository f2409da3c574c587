#pragma once

#include <clap/clap.h>

#include <string>

// One loaded .clap file: the shared object, its entry initialised with the file's path,
// and its plug-in factory. Unloads in the order CLAP asks for (deinit, then close).
class ClapModule
{
public:
    explicit ClapModule (const std::string& path);
    ~ClapModule();

    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

    bool isLoaded() const { return factory != nullptr; }
    const std::string& error() const { return loadError; }

    const clap_plugin_factory* pluginFactory() const { return factory; }
    const clap_plugin_descriptor* firstDescriptor() const;

private:
    void* handle = nullptr;
    const clap_plugin_entry* entry = nullptr;
    const clap_plugin_factory* factory = nullptr;
    std::string loadError;
};
