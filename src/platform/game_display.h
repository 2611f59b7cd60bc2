#pragma once

// The display knobs the settings drive: the frame-rate cap, vertical sync, and whether
// there is a real window at all (a headless run has none, and vertical sync means nothing
// there). Tests replace it with a recording subclass.
class GameDisplay {
public:
    virtual ~GameDisplay() = default;

    static GameDisplay& instance();

    virtual void set_fps_cap(int fps);
    // Takes effect for drawing surfaces created afterwards.
    virtual void set_vsync(bool on);
    virtual bool is_real_window() const;
};
