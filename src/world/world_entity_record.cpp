/*
 * Wraps a record in a one-entry delta frame and runs it through the stream's own parser, whose
 * rules thus decide the result. A refused frame or an empty list gives a default entity.
 */
#include "world/world_entity_record.h"

#include "client/world_stream/world_frame_parser.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

std::optional<WorldFrame> parsed(const QJsonObject& frame)
{
    const QByteArray json = QJsonDocument(frame).toJson(QJsonDocument::Compact);
    WorldFrameParser parser(json.size() + 1);
    return parser.parse_json(json);
}

}  // namespace

WorldEntity WorldEntityRecord::from_json(const QJsonObject& record)
{
    const std::optional<WorldFrame> frame = parsed({{"type", "delta"}, {"enter", QJsonArray{record}}});
    return frame && !frame->enter.empty() ? frame->enter.front() : WorldEntity();
}

WorldEntity WorldEntityRecord::update_from_json(const QJsonObject& changes)
{
    QJsonObject record = changes;
    // Replaces an entity_id already in changes; only the parsed changes are returned.
    record.insert("entity_id", "update");
    const std::optional<WorldFrame> frame = parsed({{"type", "delta"}, {"update", QJsonArray{record}}});
    return frame && !frame->update.empty() ? frame->update.front().changes : WorldEntity();
}
