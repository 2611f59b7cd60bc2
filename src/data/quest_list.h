#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The player's quest line as the server lists it: in order, each marked "claimed" once its
// reward has been taken.
namespace quest_list {

// The quest the player is on: the first whose reward is not yet claimed; empty when all are.
QJsonObject current(const QJsonArray& quests);

}  // namespace quest_list
