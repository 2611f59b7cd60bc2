#include "client/world_stream/world_frame_parser.h"

#include "client/world_stream/world_entity_builder.h"
#include "client/world_stream/world_entity_keys.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <libdeflate.h>
#include <simdjson.h>

#include <array>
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

    // The same for whole lists of buff ids: most entities carry one of a few sets. `key`
    // names the list unambiguously; `make` builds it when it is not known yet.
    template <typename Make>
    QStringList list(std::string_view key, Make&& make)
    {
        const auto found = _lists.find(key);
        if (found != _lists.end()) {
            return found->second;
        }
        QStringList made = make();
        if (_lists.size() < MAX_ENTRIES && key.size() <= MAX_LIST_KEY) {
            _lists.emplace(std::string(key), made);
        }
        return made;
    }

private:
    static constexpr std::size_t MAX_LENGTH = 32;
    static constexpr std::size_t MAX_LIST_KEY = 128;
    static constexpr std::size_t MAX_ENTRIES = 512;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> _texts;
    std::unordered_map<std::string, QStringList, Hash, std::equal_to<>> _lists;
};

// The typed texts whose values come from a small vocabulary (a target is one of the few
// entities near the player).
constexpr quint32 REPEATING_TEXTS = 1u << int(WorldEntity::Text::kind) | 1u << int(WorldEntity::Text::realm) |
                                    1u << int(WorldEntity::Text::tier) | 1u << int(WorldEntity::Text::appearance) |
                                    1u << int(WorldEntity::Text::species) | 1u << int(WorldEntity::Text::profession) |
                                    1u << int(WorldEntity::Text::state) | 1u << int(WorldEntity::Text::casting_skill) |
                                    1u << int(WorldEntity::Text::target_id);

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
        frame.sequence = checked_number::whole_of(value, 0);
    } else if (key == "base") {
        frame.base = checked_number::whole_of(value, -1);
    } else if (key == "tick") {
        frame.tick = checked_number::whole_of(value, 0);
    } else if (key == "ack") {
        frame.ack = checked_number::whole_of(value, 0);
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
    // message_size: the length of the message's JSON, which bounds what its records keep.
    FrameReader(TextCache& texts, std::size_t message_size) : _texts(texts), _message_size(message_size) {}

    // The value's compact JSON text, valid until the next call. One builder serves every
    // member of the frame, so writing a member's text allocates nothing once it has grown.
    std::string_view text_of(dom::element value)
    {
        _text.clear();
        _text.append(value);
        return _text.str();
    }

    void read(std::string_view key, dom::element value, WorldFrame& frame);
    // Hands the text of the records' untyped members to the records.
    void finish(WorldFrame& frame);

private:
    void read_entity(dom::object record, WorldEntity& entity, QString* entity_id);
    void read_member(std::string_view key, dom::element value, WorldEntity& entity);
    void read_typed(int bit, std::string_view key, dom::element value, WorldEntity& entity);
    bool read_position(dom::element value, WorldEntity& entity);
    void read_attributes(dom::element value, WorldEntity& entity);
    void read_buffs(dom::element value, WorldEntity& entity);

    TextCache& _texts;
    simdjson::internal::string_builder<> _text;
    std::string _list_key;
    std::size_t _message_size;
    std::string _other;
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

void FrameReader::finish(WorldFrame& frame)
{
    const QByteArray text(_other.data(), static_cast<qsizetype>(_other.size()));
    for (WorldEntity& entity : frame.enter) {
        WorldEntityBuilder::share_text(entity, text);
    }
    for (WorldEntityUpdate& update : frame.update) {
        WorldEntityBuilder::share_text(update.changes, text);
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
    // The records' own members are usually well under half the message: grown once.
    if (_other.capacity() == 0) {
        _other.reserve(_message_size / 2);
    }
    const int bit = keys::typed_index(key);
    if (bit >= 0) {
        read_typed(bit, key, value, entity);
    } else if (key == keys::ATTRIBUTES) {
        read_attributes(value, entity);
    } else if (key == keys::BUFFS) {
        read_buffs(value, entity);
    } else {
        WorldEntityBuilder::add_member(entity, _other, key, text_of(value));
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
    if (bit == keys::POSITION && value.is_object() && read_position(value, entity)) {
        return;
    }
    WorldEntityBuilder::set_raw(entity, _other, bit, key, text_of(value));
}

// The members named, when they are numbers, in one pass over the object: the first member
// of a name counts, as a lookup by name would find it; any other shape leaves `out` as it
// was. Returns how many members the object has.
template <std::size_t N>
std::size_t read_numbers(dom::object object, const std::array<std::string_view, N>& names, std::array<double, N>& out,
                         std::array<bool, N>* found = nullptr)
{
    std::array<bool, N> seen{};
    std::size_t members = 0;
    for (const dom::key_value_pair member : object) {
        ++members;
        for (std::size_t i = 0; i < N; ++i) {
            if (seen[i] || member.key != names[i]) {
                continue;
            }
            seen[i] = true;
            if (member.value.is_number()) {
                out[i] = member.value.get_double().value_unsafe();
                if (found) {
                    (*found)[i] = true;
                }
            }
        }
    }
    return members;
}

bool FrameReader::read_position(dom::element value, WorldEntity& entity)
{
    static constexpr std::array<std::string_view, 2> NAMES{"x", "y"};
    std::array<double, 2> xy{};
    std::array<bool, 2> found{};
    // {x, y} with two numbers is typed; any other shape is kept as sent.
    if (read_numbers(value.get_object().value_unsafe(), NAMES, xy, &found) != 2 || !found[0] || !found[1]) {
        return false;
    }
    WorldEntityBuilder::set_position(entity, xy[0], xy[1]);
    return true;
}

void FrameReader::read_attributes(dom::element value, WorldEntity& entity)
{
    static constexpr std::array<std::string_view, 3> NAMES{"health", "move_speed", "attack_speed"};
    std::array<double, 3> read{WorldEntity::DEFAULT_HEALTH_MAX, WorldEntity::DEFAULT_MOVE_SPEED,
                               WorldEntity::DEFAULT_ATTACK_SPEED};
    if (value.is_object()) {
        read_numbers(value.get_object().value_unsafe(), NAMES, read);
    }
    WorldEntityBuilder::set_attributes(entity, _other, text_of(value), read[0], read[1], read[2]);
}

// The `id` of a buff record, when it has one.
std::optional<dom::element> buff_id(dom::element buff)
{
    if (!buff.is_object()) {
        return std::nullopt;
    }
    const simdjson::simdjson_result<dom::element> id = buff.get_object().value_unsafe()["id"];
    return id.error() ? std::nullopt : std::optional(id.value_unsafe());
}

void FrameReader::read_buffs(dom::element value, WorldEntity& entity)
{
    const auto make = [&] {
        QStringList ids;
        for_each_item(value, [&](dom::element buff) {
            const std::optional<dom::element> found = buff_id(buff);
            if (!found) {
                return;
            }
            const QString text = found->is_string() ? _texts.get(found->get_string().value_unsafe()) : id_text(*found);
            if (!text.isEmpty()) {
                ids << text;
            }
        });
        return ids;
    };
    // Text ids, each prefixed by its length, name the list; other ids are rare and built.
    _list_key.clear();
    bool texts_only = true;
    for_each_item(value, [&](dom::element buff) {
        const std::optional<dom::element> found = buff_id(buff);
        if (found && !found->is_string()) {
            texts_only = false;
        } else if (found) {
            const std::string_view text = found->get_string().value_unsafe();
            const auto size = static_cast<quint32>(text.size());
            _list_key.append(reinterpret_cast<const char*>(&size), sizeof size).append(text);
        }
    });
    WorldEntityBuilder::set_buffs(entity, _other, text_of(value), texts_only ? _texts.list(_list_key, make) : make());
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
    FrameReader reader(texts, length);
    WorldFrame frame;
    for (const dom::key_value_pair member : members) {
        reader.read(member.key, member.value, frame);
    }
    reader.finish(frame);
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
