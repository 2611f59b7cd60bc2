#pragma once

class QWidget;

// A scaled holder that an underlay_slot lays its view beneath. Whatever redraws beneath the
// holder makes it redraw too, so it hears which slots have their view shown beneath it.
class underlay_host {
public:
    virtual ~underlay_host() = default;
    // The view of `slot` now lies shown beneath the holder (`shown`), or no longer does; a
    // slot says so before it goes.
    virtual void underlay_shown(const QWidget* slot, bool shown) = 0;
};
