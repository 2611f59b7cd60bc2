#pragma once

#include "ui/kit/pass_through_layer.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <memory>

class DeadlineTimers;
class GamePlayerState;
class breakthrough_banner;
class breakthrough_compare;
class main_game_screen;

// The play screen's answers to progress: the breakthrough banner for every breakthrough
// result, the before/after card a second after a rise of stage, and a toast naming the
// features a game snapshot opened. The card's timer belongs to this object, so it never runs
// after the screen has gone.
class main_game_modes_progress : public QObject {
    Q_OBJECT
public:
    static constexpr double COMPARE_DELAY_MS = 1000.0;
    static constexpr const char* UNLOCK_TIP = "新功能开放：%1";

    explicit main_game_modes_progress(main_game_screen* screen);

    // The insight the attempt added: the result's gain over the previous record, else the
    // previous next stage's percentage when the attempt aimed at that stage.
    static qint64 insight_gain(const QJsonObject& previous, const QJsonObject& result);

    void show_breakthrough_compare();

    pass_through_layer* layer() const { return _breakthrough_layer; }
    breakthrough_banner* banner() const { return _breakthrough_banner; }
    breakthrough_compare* compare() const { return _breakthrough_compare; }
    bool compare_waiting() const { return !_breakthrough_result.isEmpty(); }

private:
    void _on_breakthrough_social(const QJsonObject& payload);
    void _on_unlocks_changed();

    main_game_screen* _screen;
    // Held here: the player model may still speak while the screen is being taken down.
    std::shared_ptr<GamePlayerState> _state;
    DeadlineTimers* _timers;
    QPointer<pass_through_layer> _breakthrough_layer;
    breakthrough_banner* _breakthrough_banner = nullptr;
    breakthrough_compare* _breakthrough_compare = nullptr;
    QJsonObject _breakthrough_before;
    QJsonObject _breakthrough_result;
    qint64 _breakthrough_points = 0;
    QJsonObject _unlock_snapshot;
};
