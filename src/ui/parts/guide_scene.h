#pragma once

#include <QRect>
#include <QString>
#include <optional>

class FrameClock;
class QWidget;
struct guide_facts;

// What the guide director reads of and does to the play screen: the screen-side facts of a
// look, the rectangles of the controls it may point at (in the host's space, which the
// spotlight covers, only while they are on screen), the golden ring and the toasts.
class guide_scene {
public:
    virtual ~guide_scene() = default;

    // The play screen: the spotlight's host and the root of the input suspended for skipping.
    virtual QWidget* host() const = 0;
    // The frame whose rectangle less its margins bounds the caption and the skip button.
    virtual QWidget* safe_area() const = 0;
    virtual FrameClock& clock() const = 0;
    // Fills the screen's part of the facts: stream, own character, dialog, landscape flag,
    // page, side sheet, guide point, monster region and target, the equipped enemy skill slot.
    virtual void read(guide_facts& facts) const = 0;
    virtual std::optional<QRect> find(const QString& name) const = 0;
    virtual void set_guide_ring(bool enabled) = 0;
    virtual void show_tip(const QString& tip) = 0;
};
