/*
 * Turns one snapshot of facts and a name-to-rectangle finder into a single pointing: a hole, its
 * caption and perhaps a second hole. Control falls through stages: gates that yield nothing, an
 * open dialog, a finished quest, the open step's own target, then the quest control and the world
 * tab as fallbacks. Stages hand on a choice, and an empty rectangle in it sends control to the
 * next fallback. Steps that need more than a rectangle and a caption build their pointing
 * themselves and skip the fallbacks. No state survives a call.
 */
#include "features/guide/guide_look.h"

#include "core/json_helpers.h"
#include "data/server_caption.h"
#include "features/guide/guide_texts.h"

namespace {

using T = guide_texts;

// The steps whose quest action leads to what they need: the rest (the hunts, quests of later
// versions) have nothing for the spotlight to point at until they are ready.
const QStringList LED_STEPS{"welcome",    "guide_move",    "guide_profession", "guide_equip", "guide_skill",
                            "guide_auto", "guide_upgrade", "guide_depart",     "craft"};

// A target the look settled on: its rectangle when on screen, and its caption.
struct choice {
    // Empty when the finder did not answer; the key is set all the same, so test the rectangle and
    // never the key.
    std::optional<QRect> rect;
    QString key;
};

// Keeps references to the caller's facts and finder, so it must not outlive the call that supplies
// them.
class look_run {
public:
    look_run(const guide_facts& facts, const guide_look::finder& find)
        : _facts(facts), _find(find), _id(json::text(facts.quest, "id")), _ready(guide_look::ready(facts.quest))
    {
    }

    guide_pointing run() const
    {
        if (_facts.paused || !_facts.tutorial_protected || !_facts.connected || !_facts.alive) {
            return {};
        }
        // With a dialog up only the dialog's controls count: if none is found nothing is shown,
        // and the quest button is not tried.
        if (_facts.dialog_shown) {
            return _point(_in_dialog());
        }
        choice wanted;
        // A finished quest passes over the step's own target: guide_move at 1 of 1 points at the
        // quest control, not at the ring.
        if (_ready) {
            wanted = {_find(_facts.landscape ? guide_look::TRACKED_QUEST : guide_look::QUEST_BUTTON), T::CLAIM};
        } else if (!LED_STEPS.contains(_id)) {
            // Its goal lies out in the world (monsters to defeat), where no control leads: a
            // spotlight on the quest button would only hold the screen, the quest button and its
            // dialog sending the player to each other. The player is left free until it is done.
            return {};
        } else if (std::optional<guide_pointing> done = _finished_step(wanted)) {
            return *done;
        }
        // Reached when the step set no target, such as guide_depart with auto battle already on,
        // or when its control is not on screen.
        if (!wanted.rect) {
            wanted = {_find(_facts.landscape ? guide_look::TRACKED_QUEST : guide_look::QUEST_BUTTON), T::FOLLOW};
        }
        // Landscape gives up here. In portrait the world tab is the last resort, and without it
        // _point() returns a hidden pointing.
        if (!wanted.rect) {
            if (_facts.landscape) {
                return {};
            }
            wanted = {_find(guide_look::WORLD_TAB), _ready ? T::RETURN_READY : T::RETURN};
        }
        return _point(wanted);
    }

private:
    // Tries the step's own control first, then the dialog's focus, then the whole panel.
    choice _in_dialog() const
    {
        choice found;
        if (_id == "guide_equip") {
            found = {_find(guide_look::tag("equip")), T::EQUIP};
            // Tried only while no equip control is on screen, so the equip control wins when both
            // are there.
            if (!found.rect) found = {_find(guide_look::tag("open_weapon")), T::OPEN_WEAPON};
        } else if (_id == "guide_upgrade") {
            found = {_find(guide_look::tag("upgrade")), T::UPGRADE};
        } else if (_id == "guide_skill" && !_ready) {
            found = {_find(guide_look::SKILL_SLOT_ROW), T::SKILL_SLOT};
        }
        if (found.rect) {
            return found;
        }
        // The profession step keeps its own caption even once the quest is ready; for the others
        // readiness picks the text.
        const QString key = _id == "guide_profession" ? T::PROFESSION_PANEL : _ready ? T::PANEL_READY : T::PANEL_FINISH;
        found = {_find(guide_look::DIALOG_PANEL), key};
        if (std::optional<QRect> focus = _find(guide_look::DIALOG_FOCUS)) {
            found = {focus, T::PROFESSION_RETURN};
        }
        return found;
    }

    // The open step's own target. A pointing when the step points by itself and stops;
    // otherwise `wanted` holds the target (if any) for the fallbacks to check.
    std::optional<guide_pointing> _finished_step(choice& wanted) const
    {
        if (_id == "guide_move") {
            return _ring();
        }
        if (_id == "guide_equip") {
            wanted = {_find(guide_look::tag("weapon")), T::WEAPON};
        } else if (_id == "guide_skill") {
            return _skill(wanted);
        } else if (_id == "guide_upgrade") {
            wanted = {_find(guide_look::tag("upgrade")), T::UPGRADE};
        } else if ((_id == "guide_auto" || _id == "guide_depart") && !_facts.auto_battle) {
            wanted = {_find(_facts.landscape ? guide_look::LANDSCAPE_IDLE : guide_look::IDLE_BUTTON), T::AUTO};
        }
        return std::nullopt;
    }

    // Maps the guide point into the battle input. With the input at (0, 100), 400 by 600, the
    // point (0.5, 0.25) gives the centre (200, 250) and a 40 by 26 hole at (180, 237).
    std::optional<guide_pointing> _ring() const
    {
        const QPointF p = _facts.guide_point;
        const bool field = _facts.page == QLatin1String("world") || _facts.landscape;
        const std::optional<QRect> input = _find(guide_look::BATTLE_INPUT);
        // The default point (-1, -1) fails the range test and so means no point, while 0 and 1
        // pass. Returning nothing leaves the target empty, and run() goes on to the quest control.
        if (!field || !input || p.x() < 0 || p.x() > 1 || p.y() < 0 || p.y() > 1) {
            return std::nullopt;
        }
        const QPointF centre(input->x() + input->width() * p.x(), input->y() + input->height() * p.y());
        const QSizeF size(guide_look::MOVE_HOLE);
        const QRect hole = QRectF(centre - QPointF(size.width(), size.height()) / 2, size).toRect();
        guide_pointing pointing = _pointing(hole, _facts.landscape ? T::MOVE_LANDSCAPE : T::MOVE_PORTRAIT);
        pointing.highlight = false;
        if (_facts.landscape) {
            // This second hole is what makes locks() answer false for guide_move; if the joystick
            // is not found the rectangle stays empty and the lock holds.
            pointing.secondary = _find(guide_look::JOYSTICK).value_or(QRect());
        }
        return pointing;
    }

    QString _way_back() const { return _facts.landscape ? guide_look::SHEET_CLOSE : guide_look::WORLD_TAB; }

    // The order of the tests matters: an open configuration panel wins, then the way back to the
    // field, then a living target, and only then the cast button.
    std::optional<guide_pointing> _skill(choice& wanted) const
    {
        if (const std::optional<QRect> panel = _find(guide_look::tag("skill_configuration"))) {
            guide_pointing pointing = _pointing(*panel, T::SKILL_PANEL);
            pointing.secondary = _find(_way_back()).value_or(QRect());
            return pointing;
        }
        const int slot = _facts.enemy_slot;
        const bool away = _facts.landscape ? _facts.sheet_shown : _facts.page != QLatin1String("world");
        if (slot >= 0 && away) {
            wanted = {_find(_way_back()), T::SKILL_RETURN};
        } else if (slot >= 0 && !_facts.living_target) {
            return _approach();
        } else if (slot >= 0) {
            wanted = {_find(guide_look::skill_button(slot, _facts.landscape)), T::CAST};
        } else if (_facts.page == QLatin1String("character") || _facts.sheet_shown) {
            // No slot holds an attack skill here. Unless the character page or the sheet is
            // already open, the target stays empty and run() shows the quest control.
            wanted = {_find(_facts.landscape ? guide_look::SHEET_PANEL : guide_look::PAGE_HOST), T::SKILL_LEARN};
        }
        return std::nullopt;
    }

    std::optional<guide_pointing> _approach() const
    {
        const std::optional<QRect> input = _find(guide_look::BATTLE_INPUT);
        if (!input) {
            return std::nullopt;
        }
        const QRectF area(*input);
        const QRectF region = _facts.monster_region;
        if (region.width() > 0 && region.height() > 0) {
            const QRectF hole(area.x() + area.width() * region.x(), area.y() + area.height() * region.y(),
                              area.width() * region.width(), area.height() * region.height());
            // Rounds outwards so the hole covers the whole region: a span from 10.4 to 20.2
            // becomes 10 to 21.
            return _pointing(hole.toAlignedRect(), T::MONSTER);
        }
        // Without a monster region a central part is used: an input of 400 by 600 gives a 240 by
        // 324 hole, 72 in and 108 down.
        const QRectF middle(area.x() + area.width() * 0.18, area.y() + area.height() * 0.18, area.width() * 0.60,
                            area.height() * 0.54);
        return _pointing(middle.toRect(), T::APPROACH);
    }

    guide_pointing _point(const choice& target) const
    {
        if (!target.rect) {
            return {};
        }
        return _pointing(*target.rect, target.key);
    }

    guide_pointing _pointing(const QRect& rect, const QString& key) const
    {
        guide_pointing pointing;
        pointing.shown = true;
        pointing.rect = rect;
        pointing.caption_key = key;
        // Only the follow caption depends on the quest; the other keys are looked up as they are.
        pointing.caption = key == QLatin1String(T::FOLLOW) ? _follow_caption() : T::caption(key);
        return pointing;
    }

    QString _follow_caption() const
    {
        const QString action = server_caption::shown(json::text(_facts.quest, "action"));
        return QString(T::FOLLOW_PREFIX) + (action.isEmpty() ? QString(T::KEEP_CULTIVATING) : action);
    }

    const guide_facts& _facts;
    const guide_look::finder& _find;
    const QString _id;
    const bool _ready;
};

}  // namespace

QString guide_look::skill_button(int index, bool landscape)
{
    return QStringLiteral("%1:%2").arg(landscape ? "landscape_skill" : "skill", QString::number(index));
}

guide_pointing guide_look::decide(const guide_facts& facts, const finder& find)
{
    return look_run(facts, find).run();
}

bool guide_look::ready(const QJsonObject& quest)
{
    // An empty quest compares 0 with 1 and is not ready, while a target of 0 is ready at once.
    return json::number(quest, "current", 0) >= json::number(quest, "target", 1);
}

bool guide_look::locks(const guide_pointing& pointing, const QString& quest_id)
{
    // Both conditions count: the skill panel may have a second hole too, yet it still locks
    // because the quest is another one.
    return pointing.shown && !(quest_id == QLatin1String("guide_move") && !pointing.secondary.isEmpty());
}
