#include "ClapModule.h"

#include <dlfcn.h>

ClapModule::ClapModule (const std::string& path)
{
    handle = dlopen (path.c_str(), RTLD_LOCAL | RTLD_NOW);
    if (handle == nullptr)
    {
        loadError = dlerror();
        return;
    }

    entry = static_cast<const clap_plugin_entry*> (dlsym (handle, "clap_entry"));
    if (entry == nullptr)
    {
        loadError = "no clap_entry symbol";
        return;
    }

    if (! clap_version_is_compatible (entry->clap_version) || ! entry->init (path.c_str()))
    {
        loadError = "clap_entry refused to initialise";
        entry = nullptr;
        return;
    }

    factory = static_cast<const clap_plugin_factory*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
    if (factory == nullptr)
        loadError = "no plug-in factory";
}

ClapModule::~ClapModule()
{
    if (entry != nullptr)
        entry->deinit();
    if (handle != nullptr)
        dlclose (handle);
}

const clap_plugin_descriptor* ClapModule::firstDescriptor() const
{
    if (factory == nullptr || factory->get_plugin_count (factory) < 1)
        return nullptr;
    return factory->get_plugin_descriptor (factory, 0);
}
