#include "support/player_fixture.h"

#include "core/json_helpers.h"
#include "support/test_paths.h"

#include <QFile>

namespace {

const QJsonObject& fixture()
{
    static const QJsonObject data = [] {
        QFile file(test_paths::fixtures_dir() + QStringLiteral("/player_fixture.json"));
        return file.open(QIODevice::ReadOnly) ? json::parse_object(file.readAll()) : QJsonObject();
    }();
    return data;
}

}  // namespace

QJsonObject PlayerFixture::character()
{
    return fixture().value("character").toObject();
}

QJsonObject PlayerFixture::game()
{
    return fixture().value("game").toObject();
}
