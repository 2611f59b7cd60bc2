#include "client/world_stream/world_frame_parser.h"

#include "client/world_stream/world_entity_builder.h"
#include "client/world_stream/world_entity_keys.h"
#include "core/json_helpers.h"

#include <libdeflate.h>
#include <simdjson.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dom = simdjson::dom;
namespace keys = world_entity_keys;

namespace {

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value as Qt's JSON, for the keys the rest of the client reads as QJsonObject.
QJsonValue to_qt(dom::element value)
{
    switch (value.type()) {
        case dom::element_type::OBJECT: {
            QJsonObject object;
            for (const dom::key_value_pair member : dom::object(value)) {
                object.insert(utf8(member.key), to_qt(member.value));
            }
            return object;
        }
        case dom::element_type::ARRAY: {
            QJsonArray array;
            for (const dom::element item : dom::array(value)) {
                array.append(to_qt(item));
            }
            return array;
        }
        case dom::element_type::INT64:
            return static_cast<qint64>(value.get_int64().value_unsafe());
        case dom::element_type::UINT64:
        case dom::element_type::DOUBLE:
            return value.get_double().value_unsafe();
        case dom::element_type::STRING:
            return utf8(value.get_string().value_unsafe());
        case dom::element_type::BOOL:
            return value.get_bool().value_unsafe();
        case dom::element_type::NULL_VALUE:
            return QJsonValue(QJsonValue::Null);
    }
    return {};
}

// An id: a text, or a number written as text; empty for anything else.
QString id_text(dom::element value)
{
    return value.is_string() ? utf8(value.get_string().value_unsafe()) : json::to_text(to_qt(value));
}

// Visits the members of a list; nothing for anything else.
template <typename Visit>
void for_each_item(dom::element value, Visit&& visit)
{
    if (value.is_array()) {
        const dom::array list = value.get_array().value_unsafe();
        for (const dom::element item : list) {
            visit(item);
        }
    }
}

// The member of an object, when it is a number.
std::optional<double> number_member(dom::object object, std::string_view key)
{
    const simdjson::simdjson_result<dom::element> member = object[key];
    if (member.error() || !member.value_unsafe().is_number()) {
        return std::nullopt;
    }
    return member.value_unsafe().get_double().value_unsafe();
}

// Texts that repeat across entities and frames (kinds, states, buff ids) are made into a
// QString once and shared, sparing an allocation per entity.
class TextCache {
public:
    QString get(std::string_view text)
    {
        if (text.size() > MAX_LENGTH) {
            return utf8(text);
        }
        const auto found = _texts.find(text);
        if (found != _texts.end()) {
            return found->second;
        }
        QString made = utf8(text);
        if (_texts.size() < MAX_ENTRIES) {
            _texts.emplace(std::string(text), made);
        }
        return made;
    }

private:
    static constexpr std::size_t MAX_LENGTH = 32;
    static constexpr std::size_t MAX_ENTRIES = 512;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> _texts;
};

// The typed texts whose values come from a small vocabulary (a target is one of the few
// entities near the player).
constexpr quint32 REPEATING_TEXTS = 1u << int(WorldEntity::Text::kind) | 1u << int(WorldEntity::Text::realm) |
                                    1u << int(WorldEntity::Text::tier) | 1u << int(WorldEntity::Text::appearance) |
                                    1u << int(WorldEntity::Text::species) | 1u << int(WorldEntity::Text::profession) |
                                    1u << int(WorldEntity::Text::state) | 1u << int(WorldEntity::Text::casting_skill);

// The per-frame states, kept as small objects when the frame carries them.
constexpr std::pair<std::string_view, std::optional<QJsonObject> WorldFrame::*> FEATURE_STATES[] = {
    {"progression_stats", &WorldFrame::progression_stats},
    {"skills", &WorldFrame::skills},
    {"skill_runtime", &WorldFrame::skill_runtime},
    {"revival", &WorldFrame::revival},
    {"threat", &WorldFrame::threat},
    {"trial", &WorldFrame::trial},
    {"alchemy", &WorldFrame::alchemy},
    {"dungeon", &WorldFrame::dungeon},
    {"arena", &WorldFrame::arena},
};

std::optional<QJsonObject>* feature_state(WorldFrame& frame, std::string_view key)
{
    for (const auto& [name, member] : FEATURE_STATES) {
        if (name == key) {
            return &(frame.*member);
        }
    }
    return nullptr;
}

void take_header(std::string_view key, const QJsonValue& value, WorldFrame& frame)
{
    if (key == "type") {
        frame.type = value.toString();
    } else if (key == "instance") {
        frame.instance = json::to_text(value);
    } else if (key == "self") {
        frame.self = json::to_text(value);
    } else if (key == "sequence") {
        frame.sequence = json::to_integer(value, 0);
    } else if (key == "base") {
        frame.base = json::to_integer(value, -1);
    } else if (key == "tick") {
        frame.tick = json::to_integer(value, 0);
    } else if (key == "ack") {
        frame.ack = json::to_integer(value, 0);
    } else if (key == "map") {
        frame.map = value.isObject() ? std::optional(value.toObject()) : std::nullopt;
    } else if (key == "maps") {
        frame.maps = value.toArray();
    } else {
        frame.others.insert(utf8(key), value);
    }
}

// Turns the members of a parsed frame into the typed frame.
class FrameReader {
public:
    explicit FrameReader(TextCache& texts) : _texts(texts) {}

    // The value's compact JSON text, valid until the next call. One builder serves every
    // member of the frame, so writing a member's text allocates nothing once it has grown.
    std::string_view text_of(dom::element value)
    {
        _text.clear();
        _text.append(value);
        return _text.str();
    }

    void read(std::string_view key, dom::element value, WorldFrame& frame);

private:
    void read_entity(dom::object record, WorldEntity& entity, QString* entity_id);
    void read_member(std::string_view key, dom::element value, WorldEntity& entity);
    void read_typed(int bit, std::string_view key, dom::element value, WorldEntity& entity);
    void read_attributes(dom::element value, WorldEntity& entity);
    void read_buffs(dom::element value, WorldEntity& entity);

    TextCache& _texts;
    simdjson::internal::string_builder<> _text;
};

void FrameReader::read(std::string_view key, dom::element value, WorldFrame& frame)
{
    if (key == "enter") {
        frame.enter_is_list = value.is_array();
        frame.enter.clear();
        frame.enter.reserve(frame.enter_is_list ? value.get_array().value_unsafe().size() : 0);
        for_each_item(value, [&](dom::element item) {
            if (item.is_object()) {
                read_entity(item.get_object().value_unsafe(), frame.enter.emplace_back(), nullptr);
            }
        });
    } else if (key == "update") {
        frame.update.clear();
        frame.update.reserve(value.is_array() ? value.get_array().value_unsafe().size() : 0);
        for_each_item(value, [&](dom::element item) {
            if (item.is_object()) {
                WorldEntityUpdate& update = frame.update.emplace_back();
                read_entity(item.get_object().value_unsafe(), update.changes, &update.entity_id);
            }
        });
    } else if (key == "leave") {
        frame.leave.clear();
        for_each_item(value, [&](dom::element item) {
            const QString id = id_text(item);
            if (!id.isEmpty()) {
                frame.leave << id;
            }
        });
    } else if (std::optional<QJsonObject>* state = feature_state(frame, key)) {
        *state = value.is_object() ? std::optional(to_qt(value).toObject()) : std::nullopt;
    } else {
        take_header(key, to_qt(value), frame);
    }
}

// entity_id: where an update record's name of its entity goes (it is not merged).
void FrameReader::read_entity(dom::object record, WorldEntity& entity, QString* entity_id)
{
    for (const dom::key_value_pair member : record) {
        if (entity_id && member.key == "entity_id") {
            *entity_id = id_text(member.value);
        } else {
            read_member(member.key, member.value, entity);
        }
    }
}

void FrameReader::read_member(std::string_view key, dom::element value, WorldEntity& entity)
{
    const int bit = keys::typed_index(key);
    if (bit >= 0) {
        read_typed(bit, key, value, entity);
    } else if (key == keys::ATTRIBUTES) {
        read_attributes(value, entity);
    } else if (key == keys::BUFFS) {
        read_buffs(value, entity);
    } else {
        WorldEntityBuilder::add_member(entity, key, text_of(value));
    }
}

void FrameReader::read_typed(int bit, std::string_view key, dom::element value, WorldEntity& entity)
{
    if (bit < keys::TEXTS_END && value.is_string()) {
        const std::string_view text = value.get_string().value_unsafe();
        WorldEntityBuilder::set_text(entity, bit, (REPEATING_TEXTS >> bit) & 1 ? _texts.get(text) : utf8(text));
        return;
    }
    if (bit >= keys::TEXTS_END && bit < keys::NUMBERS_END && value.is_number()) {
        WorldEntityBuilder::set_number(entity, bit, value.get_double().value_unsafe());
        return;
    }
    if (bit >= keys::NUMBERS_END && bit < keys::FLAGS_END && value.is_bool()) {
        WorldEntityBuilder::set_flag(entity, bit, value.get_bool().value_unsafe());
        return;
    }
    if (bit == keys::POSITION && value.is_object()) {
        // {x, y} with two numbers is typed; any other shape is kept as sent.
        const dom::object position = value.get_object().value_unsafe();
        const std::optional<double> x = number_member(position, "x");
        const std::optional<double> y = number_member(position, "y");
        if (x && y && position.size() == 2) {
            WorldEntityBuilder::set_position(entity, *x, *y);
            return;
        }
    }
    WorldEntityBuilder::set_raw(entity, bit, key, text_of(value));
}

void FrameReader::read_attributes(dom::element value, WorldEntity& entity)
{
    const dom::object attributes = value.is_object() ? value.get_object().value_unsafe() : dom::object();
    const auto read = [&](std::string_view key, double fallback) {
        return value.is_object() ? number_member(attributes, key).value_or(fallback) : fallback;
    };
    WorldEntityBuilder::set_attributes(entity, text_of(value), read("health", WorldEntity::DEFAULT_HEALTH_MAX),
                                       read("move_speed", WorldEntity::DEFAULT_MOVE_SPEED),
                                       read("attack_speed", WorldEntity::DEFAULT_ATTACK_SPEED));
}

void FrameReader::read_buffs(dom::element value, WorldEntity& entity)
{
    QStringList ids;
    for_each_item(value, [&](dom::element buff) {
        if (!buff.is_object()) {
            return;
        }
        const simdjson::simdjson_result<dom::element> id = buff.get_object().value_unsafe()["id"];
        if (id.error()) {
            return;
        }
        const dom::element found = id.value_unsafe();
        const QString text = found.is_string() ? _texts.get(found.get_string().value_unsafe()) : id_text(found);
        if (!text.isEmpty()) {
            ids << text;
        }
    });
    WorldEntityBuilder::set_buffs(entity, text_of(value), std::move(ids));
}

}  // namespace

class WorldFrameParser::Impl {
public:
    explicit Impl(qsizetype limit)
        : max_bytes(static_cast<std::size_t>(limit)),
          buffer(this->max_bytes + simdjson::SIMDJSON_PADDING),
          inflater(libdeflate_alloc_decompressor())
    {
        ready = inflater && parser.allocate(this->max_bytes) == simdjson::SUCCESS;
    }
    ~Impl() { libdeflate_free_decompressor(inflater); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::optional<WorldFrame> parse(std::size_t length);

    std::size_t max_bytes;
    std::vector<char> buffer;  // the message, followed by the padding simdjson reads ahead into
    dom::parser parser;
    TextCache texts;
    libdeflate_decompressor* inflater;
    bool ready = false;  // the buffers could be had
};

std::optional<WorldFrame> WorldFrameParser::Impl::parse(std::size_t length)
{
    // A full parse checks the whole text, so a frame broken anywhere is refused whole.
    dom::element root;
    if (parser.parse(reinterpret_cast<const uint8_t*>(buffer.data()), length, false).get(root) || !root.is_object()) {
        return std::nullopt;
    }
    const dom::object members(root);
    // An empty object is no frame.
    if (members.size() == 0) {
        return std::nullopt;
    }
    FrameReader reader(texts);
    WorldFrame frame;
    for (const dom::key_value_pair member : members) {
        reader.read(member.key, member.value, frame);
    }
    return frame;
}

WorldFrameParser::WorldFrameParser(qsizetype max_bytes) : _impl(std::make_unique<Impl>(max_bytes)) {}

WorldFrameParser::~WorldFrameParser() = default;

std::optional<WorldFrame> WorldFrameParser::parse_json(QByteArrayView json)
{
    const std::size_t size = static_cast<std::size_t>(json.size());
    if (!_impl->ready || size == 0 || size > _impl->max_bytes) {
        return std::nullopt;
    }
    std::memcpy(_impl->buffer.data(), json.data(), size);
    return _impl->parse(size);
}

std::optional<WorldFrame> WorldFrameParser::parse_gzip(QByteArrayView compressed)
{
    if (!_impl->ready || compressed.isEmpty()) {
        return std::nullopt;
    }
    std::size_t size = 0;
    // Whole-buffer inflation into the cap: more output than the cap is refused, not cut.
    const libdeflate_result result =
        libdeflate_gzip_decompress(_impl->inflater, compressed.data(), static_cast<std::size_t>(compressed.size()),
                                   _impl->buffer.data(), _impl->max_bytes, &size);
    if (result != LIBDEFLATE_SUCCESS || size == 0) {
        return std::nullopt;
    }
    return _impl->parse(size);
}
