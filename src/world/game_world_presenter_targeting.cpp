// The play screen's taps, combat buttons, aim previews and tutorial guide points, handed to
// the world view's targeting.
#include "world/game_world_presenter.h"

#include "world/targeting/world_targeting.h"

// The point is passed on still normalised: nothing is scaled or clamped here. As with the other
// calls in this file, _targeting must already be set.
void GameWorldPresenter::move_player_to(QPointF normalised)
{
    _targeting->move_player_to(normalised);
}

QString GameWorldPresenter::switch_target()
{
    return _targeting->switch_target();
}

void GameWorldPresenter::attack_selected()
{
    _targeting->attack_selected();
}

// The offset, the flags and the mode travel as given. The aim's state is not held here, so
// clear_skill_aim and skill_aim_target must reach the same _targeting object.
void GameWorldPresenter::show_skill_aim(const QJsonObject& skill, QPointF offset, bool aiming, const QString& mode,
                                        bool cancel)
{
    _targeting->show_skill_aim(skill, offset, aiming, mode, cancel);
}

void GameWorldPresenter::show_dodge_aim(QPointF offset, bool cancel)
{
    _targeting->show_dodge_aim(offset, cancel);
}

QString GameWorldPresenter::skill_aim_target() const
{
    return _targeting->skill_aim_target();
}

void GameWorldPresenter::clear_skill_aim()
{
    _targeting->clear_skill_aim();
}

void GameWorldPresenter::set_guide_ring(bool enabled)
{
    _targeting->set_guide_ring(enabled);
}

// _on_frame advances _targeting after the camera is applied, so a position read between frames
// goes with the camera last shown.
QPointF GameWorldPresenter::guide_screen_position() const
{
    return _targeting->guide_screen_position();
}

QRectF GameWorldPresenter::guide_monster_region() const
{
    return _targeting->guide_monster_region();
}
