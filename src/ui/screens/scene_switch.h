#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

// The switch to a screen by its path behind the loading overlay: how the entry screens step
// towards the game. The application installs the loader it runs; until then (and in tests
// that install none) every switch fails.
class scene_switch {
public:
    // true when the screen at `path` was loaded and is now the current one.
    using Handler = std::function<QCoro::Task<bool>(QString path)>;

    static QCoro::Task<bool> to(QString path);
    // Replaces the loader; an empty handler makes every switch fail.
    static void install(Handler handler);

    scene_switch() = delete;
};
