#pragma once

#include <QString>
#include <functional>

// The direct switch from one screen to another by its path, without the loading overlay:
// how the entry screens move among themselves. The application installs the switch it runs;
// until then (and in tests that install none) every switch fails.
class screen_switch {
public:
    // true when the screen at `path` was made and is now the current one.
    using Handler = std::function<bool(const QString& path)>;

    static bool to(const QString& path);
    // Replaces the switch; an empty handler makes every switch fail.
    static void install(Handler handler);

    screen_switch() = delete;
};
