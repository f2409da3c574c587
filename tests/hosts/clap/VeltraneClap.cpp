#include "VeltraneClap.h"

#include <gtest/gtest.h>

const ClapModule& veltraneClapModule()
{
    static const ClapModule module (VELTRANE_CLAP_FILE);
    return module;
}

std::unique_ptr<ClapInstance> createVeltraneClap()
{
    auto instance = std::make_unique<ClapInstance> (veltraneClapModule(), veltraneClapId);
    EXPECT_TRUE (instance->isCreated()) << veltraneClapModule().error();
    if (! instance->isCreated())
        return nullptr;
    return instance;
}
