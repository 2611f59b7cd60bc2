#pragma once

#include <QColor>
#include <QString>

class QPainter;

// The simple body made in code that an actor shows without a sprite sheet: a robed swordsman
// for players, a mound for the golem, a scorpion, and a four-legged beast for every other
// appearance. Drawn facing right with the feet at the origin.
class ActorVectorBody {
public:
    struct Look {
        QString appearance;
        bool player = false;
        QColor tint;
        double phase = 0.0;
        bool moving = false;
        bool facing_left = false;  // where a beast turns its head
    };

    static void paint(QPainter* painter, const Look& look);

    ActorVectorBody() = delete;

private:
    static void _player(QPainter* painter, const Look& look, double bob, double swing);
    static void _golem(QPainter* painter, const Look& look, double bob);
    static void _scorpion(QPainter* painter, const Look& look, double bob, double swing);
    static void _beast(QPainter* painter, const Look& look, double bob, double swing);
};
