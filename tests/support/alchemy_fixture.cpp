/*
 * Builds recipe records from fixed values, with herb() shaping both the single main material and
 * the entries of the aux array.
 */
#include "support/alchemy_fixture.h"

#include <QJsonArray>

QJsonObject alchemy_fixture::herb(const QString& id, const QString& name, qint64 count)
{
    return {{"id", id}, {"name", name}, {"count", count}};
}

QJsonObject alchemy_fixture::juqi()
{
    return {{"id", "juqi"},
            {"name", "聚气丹"},
            {"product", "juqi_dan"},
            {"product_name", "聚气丹"},
            {"level", 1},
            {"level_name", "一品"},
            {"coin", 100},
            {"seconds", 30},
            {"main", herb("lingcao", "灵草", 2)},
            {"aux", QJsonArray{herb("zhuguo", "朱果", 1)}}};
}
