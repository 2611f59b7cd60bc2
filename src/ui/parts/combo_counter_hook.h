#pragma once

#include <QObject>

struct WorldFrame;

// The combo counter as the play screen sees it: it hears every world frame after the
// screen's own frame handler. This base counts nothing and stands in until the counter is built.
class combo_counter_hook : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void on_frame(const WorldFrame& frame) { Q_UNUSED(frame); }
};
