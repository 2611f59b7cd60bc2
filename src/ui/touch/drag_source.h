#pragma once

#include <memory>

class QWidget;
class drag_payload;

// A control a drag can start from. The drag controller asks it when a press on it (or on
// one of its children) moves far enough.
class drag_source {
public:
    struct start {
        std::shared_ptr<drag_payload> payload;  // none: no drag starts
        QWidget* preview = nullptr;             // shown under the pointer; the controller owns it
    };

    virtual ~drag_source() = default;
    // `pressed` is the control that took the press.
    virtual start begin_drag(QWidget* pressed) = 0;
};
