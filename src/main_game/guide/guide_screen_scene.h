#pragma once

#include "ui/parts/guide_scene.h"

#include <QPointer>

class main_game_screen;

// The play screen as the guide reads it: its named elements (`guide_targets`), the controls
// tagged for the guide, the modal dialog, the landscape HUD and side sheet, the world view and
// its stream, and the toast queue.
class guide_screen_scene : public guide_scene {
public:
    explicit guide_screen_scene(main_game_screen* screen);

    QWidget* host() const override;
    QWidget* safe_area() const override;
    FrameClock& clock() const override;
    void read(guide_facts& facts) const override;
    std::optional<QRect> find(const QString& name) const override;
    void set_guide_ring(bool enabled) override;
    void show_tip(const QString& tip) override;

    // The first of the five active slots holding a skill aimed at enemies of a profession.
    static int enemy_skill_slot(const main_game_screen* screen);

private:
    QWidget* _control(const QString& name) const;
    std::optional<QRect> _rect_of(const QWidget* control) const;

    main_game_screen* _screen;
};
