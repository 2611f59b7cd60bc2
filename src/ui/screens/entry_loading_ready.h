#pragma once

// Optional for a screen loaded behind the loading overlay: while it answers false the
// overlay stays up (for a bounded time), so the player never sees a half-built screen.
// Found with dynamic_cast; a screen without it is shown as soon as it is switched to.
class EntryLoadingReady {
public:
    virtual ~EntryLoadingReady() = default;

    virtual bool entry_loading_ready() const = 0;
};
