#pragma once

#include "ui/parts/fps_label_shell.h"

class combat_fps;

// The combat HUD layer's FPS label: a pass-through cover of the layer holding the read-out,
// which keeps itself in the cover's top-right corner and follows the `show_fps` setting.
class fps_label_part : public fps_label_shell {
    Q_OBJECT
public:
    explicit fps_label_part(QWidget* parent = nullptr);

    void set_landscape(bool landscape) override;
    combat_fps* label() const { return _label; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _cover_parent();

    combat_fps* _label;
};
