#pragma once

class QWidget;
class drag_payload;

// A control a drag can be dropped on. The drag controller asks the control under the
// release point and its ancestors, nearest first, until one takes the drop.
class drop_target {
public:
    virtual ~drop_target() = default;
    // `under` is the control under the release point; true when this target took the drop.
    virtual bool take_drop(QWidget* under, drag_payload& payload) = 0;
};
