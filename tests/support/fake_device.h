/*
 * Puts a settable clock and system language behind the engine's current device for the length of a
 * scope. ScopedFakeDevice installs the fake when built, gives tests access to its fields through
 * the arrow operator, and clears the current device when destroyed.
 */
#pragma once

#include <chrono>
#include <memory>

#include "engine/base/device.h"

namespace DravikTest {

// A device with a settable clock and system language, installed while the object lives.
class FakeDevice : public Engine::Device {
public:
    int systemLanguage = Engine::SystemLanguage::English;
    std::chrono::system_clock::time_point now = std::chrono::sys_days(std::chrono::year(2026) / 12 / 23);

    int GetSystemLanguage() const override { return systemLanguage; }
    std::chrono::system_clock::time_point Now() const override { return now; }
};

class ScopedFakeDevice {
public:
    ScopedFakeDevice() {
        auto device = std::make_unique<FakeDevice>();
        // Taken before the move, which leaves the unique_ptr empty.
        device_ = device.get();
        Engine::Device::SetCurrent(std::move(device));
    }
    ~ScopedFakeDevice() { Engine::Device::SetCurrent(nullptr); }
    ScopedFakeDevice(const ScopedFakeDevice&) = delete;
    ScopedFakeDevice& operator=(const ScopedFakeDevice&) = delete;

    FakeDevice* operator->() const { return device_; }

private:
    FakeDevice* device_;
};

}  // namespace DravikTest
