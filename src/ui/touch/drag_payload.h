#pragma once

#include <QString>

// What an in-app drag carries from its source to the control it is dropped on. One shared
// record: the target that takes the drop marks it, and whoever watched the drag reads the
// mark afterwards.
class drag_payload {
public:
    virtual ~drag_payload() = default;
    virtual QString type() const = 0;
};
