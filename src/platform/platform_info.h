#pragma once

#include <QString>

// Run-time platform predicates and build feature tags in one place, so tests can flip them.
class PlatformInfo {
public:
    enum class Os { Desktop, Android, Ios, Web };

    static Os os();
    static bool is_android() { return os() == Os::Android; }
    static bool is_ios() { return os() == Os::Ios; }
    static bool is_web() { return os() == Os::Web; }
    static bool is_mobile() { return is_android() || is_ios(); }
    // Build feature tags: "windows_client", "interaction_benchmark", "performance_benchmark".
    static bool has_feature(const QString& tag);
    // The platform's unique id of this device (empty when it has none).
    static QString device_id();

    // Test overrides; reset() returns to what the build says.
    static void set_os(Os os);
    static void set_feature(const QString& tag, bool on);
    static void set_device_id(const QString& id);
    static void reset();
};
