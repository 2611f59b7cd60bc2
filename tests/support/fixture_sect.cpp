/*
 * Serves one character's sect view from memory and keeps a log of the actions posted to it. GET
 * and POST share a path; both answer with the complete view, which POST may change first, so later
 * reads see the result.
 */
#include "support/fixture_sect.h"

#include "core/json_helpers.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"

#include <QJsonArray>

FixtureSect::FixtureSect(FixtureServer& server, const QString& character_id, QObject* parent) : QObject(parent)
{
    const QString path = "/api/v1/characters/" + json::percent_encode(character_id) + "/sect";
    // _view is read per request, so set_view takes effect at once.
    server.route("GET", path, [this](const QHttpServerRequest&) { return FixtureApi::data_reply(_view); });
    server.route("POST", path, [this](const QHttpServerRequest& request) {
        const QJsonObject action = json::parse_object(request.body());
        // Recorded before it is applied, so actions that change nothing are logged too.
        _actions.append(action);
        return FixtureApi::data_reply(_after(action));
    });
}

// Also the initial view of each FixtureSect, so changes here reach tests that never call set_view.
QJsonObject FixtureSect::member_view()
{
    const QJsonObject base{
        {"unlocked", true},
        {"open", true},
        {"template", "forest"},
        {"template_name", "青木林"},
        {"juling", 8},
        {"discount", 5},
        {"garden_ready", true},
        {"garden_items", QJsonArray{QJsonObject{{"id", "lingzhi"}, {"name", "灵芝"}, {"count", 3}, {"rank", 3}}}},
        {"buildings", QJsonArray{QJsonObject{{"kind", "hall"}, {"name", "大殿"}, {"level", 2}, {"max_level", 5}}}}};
    return {
        {"sect",
         QJsonObject{
             {"id", "s7"}, {"name", "青云宗"}, {"level", 3}, {"leader", "云中子"}, {"members", 12}, {"capacity", 30}}},
        {"me", QJsonObject{{"role", 0}, {"contribution", 120}}},
        {"base", base}};
}

QJsonObject FixtureSect::_after(const QJsonObject& action)
{
    if (json::text(action, "kind") == "garden_collect") {
        // base is a copy and must be inserted again. Other kinds skip this and get the unchanged
        // view.
        QJsonObject base = json::object(_view, "base");
        base.insert("garden_ready", false);
        base.insert("garden_items", QJsonArray());
        _view.insert("base", base);
    }
    return _view;
}
