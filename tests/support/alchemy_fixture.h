#pragma once

#include <QJsonObject>
#include <QString>

// Alchemy records as the game server sends them, shared by the page tests and the play-through
// suite.
namespace alchemy_fixture {

// A material line of a recipe.
QJsonObject herb(const QString& id, const QString& name, qint64 count);
// 聚气丹, the first-grade recipe every furnace offers: one main herb and one aid.
QJsonObject juqi();

}  // namespace alchemy_fixture
