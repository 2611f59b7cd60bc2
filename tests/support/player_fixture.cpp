#include "support/player_fixture.h"

#include "core/json_helpers.h"
#include "diagnostics/ui_fixture.h"
#include "support/test_paths.h"

#include <QFile>

namespace {

const QJsonObject& fixture()
{
    static const QJsonObject data = [] {
        // Read from the source tree, not through the resource root a test may have moved.
        QFile file(test_paths::resources_dir() + '/' + ui_fixture::PATH);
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
