#pragma once

#include <QJsonObject>

class GameMenuPage;

// An owned item's full item card, opened by a menu page: it follows the player model and the
// page's catalog, and its enhancement and world buttons ask the page for those pages.
namespace owned_item_card {
void show(GameMenuPage& page, const QJsonObject& item, bool in_warehouse = false);
}
