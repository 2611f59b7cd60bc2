#pragma once

#include <QObject>
#include <functional>

class QWidget;

// A press on a control that is disabled for a reason the player should hear: the control stays
// disabled (it takes no click and looks it), and a release on it runs the answer, which says
// why nothing happens (a toast, the screen's own refusal). The answer goes with the control.
class disabled_press : public QObject {
    Q_OBJECT
public:
    static void answer(QWidget* control, std::function<void()> answer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    disabled_press(QWidget* control, std::function<void()> answer);

    std::function<void()> _answer;
};
