#pragma once

#include "ClapInstance.h"

#include <memory>

// The built QV Veltrane .clap, loaded once per test program.
inline constexpr const char* veltraneClapId = "com.qvaudio.veltrane";

const ClapModule& veltraneClapModule();

// A fresh, initialised instance, or null (with a test failure saying why).
std::unique_ptr<ClapInstance> createVeltraneClap();
