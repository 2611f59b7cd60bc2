#pragma once

#include "hud/combat/combo_counter.h"
#include "ui/parts/combo_counter_hook.h"

#include <QPointer>
#include <functional>

class GameWorldStream;

// Hands the combo counter the own entity's kill streak after every world frame, and keeps the
// counter in the battle frame: a 180 x 90 box whose right side is 220 from the frame's right
// edge and whose bottom is 60 above its middle, above its siblings.
class combo_counter_feed : public combo_counter_hook {
    Q_OBJECT
public:
    combo_counter_feed(combo_counter* counter, GameWorldStream* stream, QObject* parent = nullptr);

    void on_frame(const WorldFrame& frame) override;
    // The own entity's `combo`; 0 when missing or when there is no own entity.
    static int own_combo(const GameWorldStream& stream);
    // The play screen's factory: the counter goes into the screen's `BattleFrame`.
    static std::function<combo_counter_hook*(QObject* parent)> factory();

    combo_counter* counter() const { return _counter; }

private:
    QPointer<combo_counter> _counter;
    QPointer<GameWorldStream> _stream;
};
