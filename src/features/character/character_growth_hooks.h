#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class GamePlayerState;

// What the character page needs of the activity screens: the achievements / titles collection
// (a plain stand-in until that screen registers its factory at start-up).
class character_growth_hooks {
public:
    using CollectionFactory = std::function<QWidget*(const std::shared_ptr<GamePlayerState>&, bool titles)>;

    static CollectionFactory& collection();
};
