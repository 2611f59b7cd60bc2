#pragma once

#include "support/api_harness.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"

#include <QStringList>

class GameFloatingTip;

// What a test of an entry screen stands on: a client object against the fixture API, a page
// host with stepped time, the application's toast queue on that page, and a direct screen
// switch that records the paths asked for. Platform and safe-area overrides end with it.
class EntryScreenHarness {
public:
    EntryScreenHarness();
    ~EntryScreenHarness();
    EntryScreenHarness(const EntryScreenHarness&) = delete;
    EntryScreenHarness& operator=(const EntryScreenHarness&) = delete;

    // The toasts showing, then those waiting.
    QStringList toasts() const;

    SteppedClock clock;
    ApiHarness api;
    PageHarness page;
    GameFloatingTip* tips = nullptr;
    // Every direct switch asked for, and whether the next ones succeed.
    QStringList switches;
    bool switch_succeeds = true;
};
