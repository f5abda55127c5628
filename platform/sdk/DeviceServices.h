#pragma once
// Stand-in for the device's own services: vibration (a logged no-op on the desktop), device and
// system information, the operating system's API level, and quitting. Main thread.
#include <string>

namespace engine {

class DeviceServices {
public:
    static void Vibrate();
    // A random identifier made once per data folder and kept in it.
    static std::string UniqueIdentifier();
    static std::string OperatingSystem();
    static std::string DeviceModel();
    static std::string DeviceName();
    static std::string DeviceType();
    static int GraphicsDeviceId();
    static std::string GraphicsDeviceName();
    static std::string GraphicsDeviceType();
    static std::string GraphicsDeviceVendor();
    static int GraphicsMemorySize();  // megabytes
    static int SystemMemorySize();    // megabytes
    static int ProcessorCount();
    static int ProcessorFrequency();  // MHz; 0 when unknown
    static std::string ProcessorType();
    // The system's API level; 0 when it cannot be read. Tests may set it (negative: unreadable).
    static int ApiLevel();
    static void SetApiLevel(int level);
    static void Quit();
};

}  // namespace engine
