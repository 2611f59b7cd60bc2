#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class GamePlayerState;

// What the character page needs of the activity screens, which are built later: the
// achievements / titles collection and the reward dot of a growth button. Each hook starts
// as a plain stand-in; the activity screens replace it when they register at start-up.
class character_growth_hooks {
public:
    using CollectionFactory = std::function<QWidget*(const std::shared_ptr<GamePlayerState>&, bool titles)>;
    using DotSetter = std::function<void(QWidget* button, bool shown)>;

    static constexpr const char* DOT_PROPERTY = "reward_dot";

    static CollectionFactory& collection();
    static DotSetter& dot();
};
