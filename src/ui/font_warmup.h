#pragma once

#include <thread>

// Readies the platform's font lookup on a worker thread while the main thread builds the
// window and the services: the first text the first screen lays out would otherwise wait for
// the font configuration to be read, every installed font to be listed and the fallbacks of
// the Chinese faces to be sorted. What the worker finds is shared with every thread; the font
// engines it opens are its own and are dropped with it. The destructor waits for the worker.
class font_warmup {
public:
    font_warmup();
    ~font_warmup();
    font_warmup(const font_warmup&) = delete;
    font_warmup& operator=(const font_warmup&) = delete;

private:
    static void _run();

    std::thread _worker;
};
