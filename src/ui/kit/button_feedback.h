#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

class FrameClock;
class QAbstractButton;

// Press feedback: a held button shrinks and springs back on release. Only the drawing
// changes (through `drawing_transform`), never the layout, so a pressed button never makes
// its container lay out again. Frames are processed only while some button is in motion.
class button_feedback : public QObject {
    Q_OBJECT
public:
    static constexpr double HELD_SCALE = 0.94;
    static constexpr double PRESS_SECONDS = 0.055;
    static constexpr double RELEASE_CAP = 0.96;  // so a very short tap still dips visibly
    static constexpr double RELEASE_SECONDS = 0.14;
    static const char* const MARK;         // "press_feedback": the feedback serves this button
    static const char* const CUSTOM_MARK;  // "custom_press_feedback": the button has its own effect

    // `drag_active` tells whether a drag-and-drop is under way; motions end while one is.
    button_feedback(FrameClock& clock, std::function<bool()> drag_active, QObject* parent = nullptr);

    // Serves the button from now on (once; a button carrying CUSTOM_MARK is left alone).
    void attach(QAbstractButton* button);
    // Ends every motion at once (a touch turned into a scroll).
    void cancel_all();

    bool in_motion(const QAbstractButton* button) const { return _entries.contains(button); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QAbstractButton> button;
        double value = 1.0;
        double from = 1.0;
        double to = 1.0;
        double time = 0.0;
        double duration = 0.0;
        bool held = false;
    };

    void _press(QAbstractButton* button);
    void _release(QAbstractButton* button);
    void _frame(double dt_seconds);
    bool _advance(Entry& entry, double dt_seconds);
    void _drop(const QAbstractButton* button);
    void _run_frames(bool on);

    FrameClock& _clock;
    std::function<bool()> _drag_active;
    QHash<const QAbstractButton*, Entry> _entries;
    QMetaObject::Connection _frame_connection;
};
