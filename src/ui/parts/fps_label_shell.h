#pragma once

#include <QWidget>

// The FPS label of the combat HUD layer as the layer sees it: told whether landscape mode is
// on at every refresh. This base shows nothing and stands in until the label is built.
class fps_label_shell : public QWidget {
    Q_OBJECT
public:
    explicit fps_label_shell(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName("CombatFps");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    virtual void set_landscape(bool landscape) { Q_UNUSED(landscape); }
};
