/*
 * Turns one message, plain or gzip, into a WorldFrame in a single forward pass. parse_json copies
 * and parse_gzip inflates the bytes into one reused buffer; Impl::parse then gives each root
 * member to FrameReader, which reads entity lists into typed fields and converts the rest to Qt's
 * JSON. simdjson moves a cursor over the text, so values have to be read once and in order, and a
 * value that is not kept must still be walked. A false from a reader travels up and drops the
 * whole frame. Parser and buffer are shared between calls, so an instance handles one message at a
 * time.
 */
#include "client/world_frame_parser.h"

#include "client/world_entity_builder.h"
#include "client/world_entity_keys.h"
#include "core/json_helpers.h"

#include <libdeflate.h>
#include <simdjson.h>

#include <cstring>
#include <utility>
#include <vector>

namespace od = simdjson::ondemand;
namespace keys = world_entity_keys;

namespace {

// Copies the text, because the views simdjson hands out do not outlast the parser's next document.
QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Peeks at the value without consuming it, so the matching getter can still read it afterwards.
bool type_of(od::value& value, od::json_type& type)
{
    return value.type().get(type) == simdjson::SUCCESS;
}

// Reads a value to its end, checking it as strictly as a full parse would, keeping nothing:
// on-demand parsing only checks what is read, and a broken frame must be refused whole.
bool walk(od::value value)
{
    od::json_type type;
    if (!type_of(value, type)) {
        return false;
    }
    switch (type) {
    case od::json_type::object: {
        od::object object;
        // simdjson's error codes are zero on success, so a true condition here, and in the similar
        // tests below, means failure.
        if (value.get_object().get(object)) {
            return false;
        }
        for (auto field : object) {
            std::string_view key;
            od::value member;
            // The order of the tests matters: the key has to be read before the cursor moves on to
            // the value, and the value has to be fetched before it is walked.
            if (field.unescaped_key().get(key) || field.value().get(member) || !walk(member)) {
                return false;
            }
        }
        return true;
    }
    case od::json_type::array: {
        od::array array;
        if (value.get_array().get(array)) {
            return false;
        }
        for (auto element : array) {
            od::value item;
            if (element.get(item) || !walk(item)) {
                return false;
            }
        }
        return true;
    }
    case od::json_type::number: {
        double number = 0;
        return value.get_double().get(number) == simdjson::SUCCESS;
    }
    case od::json_type::string: {
        std::string_view text;
        return value.get_string().get(text) == simdjson::SUCCESS;
    }
    case od::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag) == simdjson::SUCCESS;
    }
    case od::json_type::null: {
        bool null = false;
        // is_null answers through its value as well as its error code, so success alone would not
        // prove that the token is null.
        return value.is_null().get(null) == simdjson::SUCCESS && null;
    }
    }
    return false;
}

// The value as Qt's JSON, for the keys the rest of the client reads as QJsonObject.
bool convert(od::value value, QJsonValue& out)
{
    od::json_type type;
    if (!type_of(value, type)) {
        return false;
    }
    switch (type) {
    case od::json_type::object: {
        od::object object;
        if (value.get_object().get(object)) {
            return false;
        }
        QJsonObject result;
        for (auto field : object) {
            std::string_view key;
            od::value member;
            QJsonValue converted;
            if (field.unescaped_key().get(key) || field.value().get(member) || !convert(member, converted)) {
                return false;
            }
            // When a key occurs twice, the later value replaces the earlier one.
            result.insert(utf8(key), converted);
        }
        out = result;
        return true;
    }
    case od::json_type::array: {
        od::array array;
        if (value.get_array().get(array)) {
            return false;
        }
        QJsonArray result;
        for (auto element : array) {
            od::value item;
            QJsonValue converted;
            if (element.get(item) || !convert(item, converted)) {
                return false;
            }
            result.append(converted);
        }
        out = result;
        return true;
    }
    case od::json_type::number: {
        double number = 0;
        // The comma expression stores the number and yields true, so out is written only after a
        // good read. Integers pass through double as well: 9007199254740993 comes out as
        // 9007199254740992.
        return value.get_double().get(number) == simdjson::SUCCESS && (out = number, true);
    }
    case od::json_type::string: {
        std::string_view text;
        return value.get_string().get(text) == simdjson::SUCCESS && (out = utf8(text), true);
    }
    case od::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag) == simdjson::SUCCESS && (out = flag, true);
    }
    case od::json_type::null:
        // The null still has to be consumed and checked, which walk does; its verdict is the
        // result.
        out = QJsonValue(QJsonValue::Null);
        return walk(value);
    }
    return false;
}

// Reads the members of world frames and their entity records from one document.
class FrameReader {
public:
    explicit FrameReader(od::document& document) : _document(document) {}

    bool read(std::string_view key, od::value value, WorldFrame& frame);

private:
    // The JSON text from start to where the document stands now, after a value was read.
    bool text_since(const char* start, std::string_view& raw);
    bool raw_text(od::value value, std::string_view& raw);
    bool read_entities(od::value value, WorldFrame& frame);
    bool read_updates(od::value value, WorldFrame& frame);
    bool read_leave(od::value value, WorldFrame& frame);
    bool read_entity(od::object object, WorldEntity& entity, QString* entity_id);
    bool read_member(std::string_view key, od::value value, WorldEntity& entity);
    bool read_typed(int bit, std::string_view key, od::value value, WorldEntity& entity);
    bool read_position(std::string_view key, od::value value, WorldEntity& entity);
    bool read_attributes(od::value value, WorldEntity& entity);
    bool read_buffs(od::value value, WorldEntity& entity);

    // The document that the values passed in belong to. text_since asks it for the cursor, so it
    // has to outlive the reader and be the same one the values came from.
    od::document& _document;
};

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

// Gives the field of this frame that belongs to key, or null when the table does not list the key.
// A further state is added through a row in the table and a field in WorldFrame. The pointer is
// valid as long as the frame stays in place.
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
        // base is given -1 where the other counters are given 0, so these branches cannot be
        // folded into one.
        frame.base = json::to_integer(value, -1);
    } else if (key == "tick") {
        frame.tick = json::to_integer(value, 0);
    } else if (key == "ack") {
        frame.ack = json::to_integer(value, 0);
    } else if (key == "map") {
        frame.map = value.isObject() ? std::optional(value.toObject()) : std::nullopt;
    } else if (key == "maps") {
        // toArray gives an empty array for a value of another type, so maps ends up empty then.
        frame.maps = value.toArray();
    } else {
        // An unknown key does not fail the frame; its value is kept under its own name.
        frame.others.insert(utf8(key), value);
    }
}

// Entity lists are recognised first and read straight from the text, which spares them the detour
// through QJsonValue. The remaining keys are converted and then offered to the feature states
// before the header fields. A key that occurs twice is handled twice: lists grow, while single
// fields take the last value.
bool FrameReader::read(std::string_view key, od::value value, WorldFrame& frame)
{
    if (key == "enter") {
        return read_entities(value, frame);
    }
    if (key == "update") {
        return read_updates(value, frame);
    }
    if (key == "leave") {
        return read_leave(value, frame);
    }
    QJsonValue converted;
    if (!convert(value, converted)) {
        return false;
    }
    // A state sent as anything but an object, such as null, leaves its field empty, and this also
    // clears one set earlier in the same frame.
    if (std::optional<QJsonObject>* state = feature_state(frame, key)) {
        *state = converted.isObject() ? std::optional(converted.toObject()) : std::nullopt;
    } else {
        take_header(key, converted, frame);
    }
    return true;
}

bool FrameReader::text_since(const char* start, std::string_view& raw)
{
    const char* end = nullptr;
    // Works only directly after the value has been read to its end. The cursor then stands on the
    // next token, not on the value's last character.
    if (_document.current_location().get(end) || end < start) {
        return false;
    }
    // Blanks between the value and the next token do not belong to the value: for "a": 12 , "b"
    // the cursor is at the comma, and trimming leaves 12.
    while (end > start && is_blank(end[-1])) {
        --end;
    }
    // The view points into the message buffer, so it holds only until the next message is loaded
    // there.
    raw = std::string_view(start, static_cast<std::size_t>(end - start));
    return !raw.empty();
}

bool FrameReader::raw_text(od::value value, std::string_view& raw)
{
    // The start has to be noted before walk, which moves the cursor past the value.
    const char* start = value.raw_json_token().data();
    return walk(value) && text_since(start, raw);
}

bool FrameReader::read_entities(od::value value, WorldFrame& frame)
{
    od::array list;
    if (value.get_array().get(list)) {
        // A get_array refused for the wrong type leaves the value unread, so it can still be
        // walked. A null here is thus checked and ignored instead of failing the frame.
        return walk(value);
    }
    // Set only once a list has been found, so that an empty list can be told from a value of
    // another shape.
    frame.enter_is_list = true;
    for (auto element : list) {
        od::value item;
        od::object object;
        if (element.get(item)) {
            return false;
        }
        if (item.get_object().get(object)) {
            // Elements that are not objects are checked and passed over: [1, {}] adds one entity.
            if (!walk(item)) {
                return false;
            }
            continue;
        }
        WorldEntity entity;
        // With no place given for entity_id, a member of that name is treated like any other
        // member of the entity.
        if (!read_entity(object, entity, nullptr)) {
            return false;
        }
        frame.enter.push_back(std::move(entity));
    }
    return true;
}

bool FrameReader::read_updates(od::value value, WorldFrame& frame)
{
    od::array list;
    if (value.get_array().get(list)) {
        return walk(value);
    }
    for (auto element : list) {
        od::value item;
        od::object object;
        if (element.get(item)) {
            return false;
        }
        if (item.get_object().get(object)) {
            if (!walk(item)) {
                return false;
            }
            continue;
        }
        WorldEntityUpdate update;
        // The name goes beside the changes, not into them. A record that names no entity is still
        // added, with entity_id left as constructed.
        if (!read_entity(object, update.changes, &update.entity_id)) {
            return false;
        }
        frame.update.push_back(std::move(update));
    }
    return true;
}

bool FrameReader::read_leave(od::value value, WorldFrame& frame)
{
    QJsonValue converted;
    if (!convert(value, converted)) {
        return false;
    }
    // toArray yields nothing for another shape, so a null leave is accepted and adds no names. Ids
    // that give an empty text are dropped one by one, without failing the frame.
    for (const QJsonValue& id : converted.toArray()) {
        const QString text = json::to_text(id);
        if (!text.isEmpty()) {
            frame.leave << text;
        }
    }
    return true;
}

// entity_id: where an update record's name of its entity goes (it is not merged).
bool FrameReader::read_entity(od::object object, WorldEntity& entity, QString* entity_id)
{
    for (auto field : object) {
        std::string_view key;
        od::value value;
        if (field.unescaped_key().get(key) || field.value().get(value)) {
            return false;
        }
        if (entity_id && key == "entity_id") {
            QJsonValue id;
            if (!convert(value, id)) {
                return false;
            }
            *entity_id = json::to_text(id);
        } else if (!read_member(key, value, entity)) {
            return false;
        }
    }
    return true;
}

// Sorts a member into one of three forms: typed keys go to fields where their shape allows,
// attributes and buffs are stored both as text and as extracted values, and the rest is stored as
// text alone.
bool FrameReader::read_member(std::string_view key, od::value value, WorldEntity& entity)
{
    const int bit = keys::typed_index(key);
    if (bit >= 0) {
        return read_typed(bit, key, value, entity);
    }
    if (key == keys::ATTRIBUTES) {
        return read_attributes(value, entity);
    }
    if (key == keys::BUFFS) {
        return read_buffs(value, entity);
    }
    std::string_view raw;
    if (!raw_text(value, raw)) {
        return false;
    }
    WorldEntityBuilder::add_member(entity, key, raw);
    return true;
}

bool FrameReader::read_typed(int bit, std::string_view key, od::value value, WorldEntity& entity)
{
    od::json_type type;
    if (!type_of(value, type)) {
        return false;
    }
    // The bit's range says which JSON type is expected, and only a match is stored typed.
    // health_current has bit 13, so 80 is stored as a number, while "80" matches no branch and
    // reaches the raw text at the end.
    if (bit < keys::TEXTS_END && type == od::json_type::string) {
        std::string_view text;
        return value.get_string().get(text) == simdjson::SUCCESS &&
               (WorldEntityBuilder::set_text(entity, bit, utf8(text)), true);
    }
    if (bit >= keys::TEXTS_END && bit < keys::NUMBERS_END && type == od::json_type::number) {
        double number = 0;
        return value.get_double().get(number) == simdjson::SUCCESS &&
               (WorldEntityBuilder::set_number(entity, bit, number), true);
    }
    if (bit >= keys::NUMBERS_END && bit < keys::FLAGS_END && type == od::json_type::boolean) {
        bool flag = false;
        return value.get_bool().get(flag) == simdjson::SUCCESS && (WorldEntityBuilder::set_flag(entity, bit, flag), true);
    }
    if (bit == keys::POSITION && type == od::json_type::object) {
        return read_position(key, value, entity);
    }
    std::string_view raw;
    // Keeps a value of an unexpected type exactly as sent, for example a null target_id, so that
    // it can be given back as JSON later.
    return raw_text(value, raw) && (WorldEntityBuilder::set_raw(entity, bit, key, raw), true);
}

// {x, y} with two numbers is typed; any other shape is kept as sent.
bool FrameReader::read_position(std::string_view key, od::value value, WorldEntity& entity)
{
    // Noted before the object is opened, because the text may be needed once the members have
    // already been read.
    const char* start = value.raw_json_token().data();
    od::object object;
    if (value.get_object().get(object)) {
        return false;
    }
    double coordinates[2] = {0.0, 0.0};
    // Counts instead of flags, so that a repeated axis is noticed: {"x":1,"x":2,"y":3} gives 2 and
    // 1 and is therefore kept as text.
    int seen[2] = {0, 0};
    bool usual = true;
    for (auto field : object) {
        std::string_view name;
        od::value member;
        od::json_type type;
        if (field.unescaped_key().get(name) || field.value().get(member) || !type_of(member, type)) {
            return false;
        }
        const int axis = name == "x" ? 0 : name == "y" ? 1 : -1;
        if (axis >= 0 && type == od::json_type::number) {
            if (member.get_double().get(coordinates[axis])) {
                return false;
            }
            ++seen[axis];
        } else if (!walk(member)) {
            return false;
        } else {
            // An extra member such as z, or an axis that is not a number, rules out the typed
            // form. Reading still goes on to the end, both to check the rest and to bring the
            // cursor to where the text ends.
            usual = false;
        }
    }
    if (usual && seen[0] == 1 && seen[1] == 1) {
        WorldEntityBuilder::set_position(entity, coordinates[0], coordinates[1]);
        return true;
    }
    // The object has been consumed by now, so raw_text cannot be used; the text is cut from the
    // noted start instead.
    std::string_view raw;
    return text_since(start, raw) && (WorldEntityBuilder::set_raw(entity, keys::POSITION, key, raw), true);
}

bool FrameReader::read_attributes(od::value value, WorldEntity& entity)
{
    const char* start = value.raw_json_token().data();
    // Start values for whatever the object does not supply: {"health": 200} gives a health maximum
    // of 200 and both default speeds.
    double health_max = WorldEntity::DEFAULT_HEALTH_MAX;
    double move_speed = WorldEntity::DEFAULT_MOVE_SPEED;
    double attack_speed = WorldEntity::DEFAULT_ATTACK_SPEED;
    od::object object;
    if (value.get_object().get(object)) {
        // A value that is not an object is still accepted: it is checked, its text is kept and the
        // three defaults are stored with it.
        if (!walk(value)) {
            return false;
        }
    } else {
        for (auto field : object) {
            std::string_view name;
            od::value member;
            od::json_type type;
            if (field.unescaped_key().get(name) || field.value().get(member) || !type_of(member, type)) {
                return false;
            }
            double* target = name == "health"         ? &health_max
                             : name == "move_speed"   ? &move_speed
                             : name == "attack_speed" ? &attack_speed
                                                      : nullptr;
            // A known name with a value that is not a number is walked like an unknown one, so its
            // default stays. Either way the member is consumed, as the next one requires.
            const bool read = target && type == od::json_type::number ? member.get_double().get(*target) == simdjson::SUCCESS
                                                                      : walk(member);
            if (!read) {
                return false;
            }
        }
    }
    std::string_view raw;
    // The text is stored next to the three numbers, so members that have no field of their own are
    // not lost.
    return text_since(start, raw) &&
           (WorldEntityBuilder::set_attributes(entity, raw, health_max, move_speed, attack_speed), true);
}

bool FrameReader::read_buffs(od::value value, WorldEntity& entity)
{
    const char* start = value.raw_json_token().data();
    QStringList ids;
    od::array list;
    if (value.get_array().get(list)) {
        // As with attributes, another shape is kept as text, here with an empty list of ids.
        if (!walk(value)) {
            return false;
        }
    } else {
        for (auto element : list) {
            od::value item;
            od::object buff;
            if (element.get(item)) {
                return false;
            }
            if (item.get_object().get(buff)) {
                // An element that is not an object gives no id, but it remains part of the stored
                // text.
                if (!walk(item)) {
                    return false;
                }
                continue;
            }
            for (auto field : buff) {
                std::string_view name;
                od::value member;
                QJsonValue id;
                if (field.unescaped_key().get(name) || field.value().get(member)) {
                    return false;
                }
                // Exactly one of the two readers runs for each member: id is converted for use
                // below, and the others are only checked.
                if (name != "id" ? !walk(member) : !convert(member, id)) {
                    return false;
                }
                if (name == "id" && !json::to_text(id).isEmpty()) {
                    ids << json::to_text(id);
                }
            }
        }
    }
    std::string_view raw;
    // Taken after the whole list has been read, so the text covers every element, including those
    // that gave no id.
    return text_since(start, raw) && (WorldEntityBuilder::set_buffs(entity, raw, std::move(ids)), true);
}

}  // namespace

class WorldFrameParser::Impl {
public:
    // The parameter hides the field of the same name, hence this->. Fields are initialised in the
    // order they are declared, so max_bytes has to stay above buffer, whose size is computed from
    // it.
    explicit Impl(qsizetype max_bytes)
        : max_bytes(static_cast<std::size_t>(max_bytes)),
          buffer(this->max_bytes + simdjson::SIMDJSON_PADDING),
          inflater(libdeflate_alloc_decompressor())
    {
        // The parser's memory is reserved here for the largest message. If that or the
        // decompressor cannot be had, ready stays false and both parse methods return nothing.
        ready = inflater && parser.allocate(this->max_bytes) == simdjson::SUCCESS;
    }
    ~Impl() { libdeflate_free_decompressor(inflater); }
    // A copy would share the decompressor, and the two destructors would then free it twice.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::optional<WorldFrame> parse(std::size_t length);

    std::size_t max_bytes;
    std::vector<char> buffer;  // the message, followed by the padding simdjson reads ahead into
    od::parser parser;
    libdeflate_decompressor* inflater;
    bool ready = false;  // the buffers could be had
};

std::optional<WorldFrame> WorldFrameParser::Impl::parse(std::size_t length)
{
    od::document document;
    od::object root;
    // The full buffer size is passed as the capacity so that simdjson can see its padding. Callers
    // keep length within max_bytes, which leaves that padding free after the longest message. A
    // root that is not an object is refused here.
    if (parser.iterate(buffer.data(), length, buffer.size()).get(document) || document.get_object().get(root)) {
        return std::nullopt;
    }
    FrameReader reader(document);
    WorldFrame frame;
    int members = 0;
    for (auto field : root) {
        std::string_view key;
        od::value value;
        if (field.unescaped_key().get(key) || field.value().get(value) || !reader.read(key, value, frame)) {
            return std::nullopt;
        }
        // Counts the members read, whether or not their keys are known, so a frame made up of
        // unknown keys is still a frame.
        ++members;
    }
    // An empty object is no frame; text after the object is no JSON.
    const char* after = nullptr;
    // Running out of text is the good case here: after {"tick":1} the cursor is out of bounds,
    // whereas {"tick":1} x leaves it standing on the x.
    if (members == 0 || document.current_location().get(after) != simdjson::OUT_OF_BOUNDS) {
        return std::nullopt;
    }
    return frame;
}

WorldFrameParser::WorldFrameParser(qsizetype max_bytes) : _impl(std::make_unique<Impl>(max_bytes)) {}

WorldFrameParser::~WorldFrameParser() = default;

std::optional<WorldFrame> WorldFrameParser::parse_json(QByteArrayView json)
{
    const std::size_t size = static_cast<std::size_t>(json.size());
    // The size is checked before the copy, since the buffer holds max_bytes plus padding and is
    // never enlarged.
    if (!_impl->ready || size == 0 || size > _impl->max_bytes) {
        return std::nullopt;
    }
    // Copied because simdjson may read past the end of the text, and the caller's view does not
    // promise readable bytes there.
    std::memcpy(_impl->buffer.data(), json.data(), size);
    return _impl->parse(size);
}

std::optional<WorldFrame> WorldFrameParser::parse_gzip(QByteArrayView compressed)
{
    if (!_impl->ready || compressed.isEmpty()) {
        return std::nullopt;
    }
    // Receives the real length. Asking for it also lets libdeflate accept output shorter than the
    // space offered; otherwise the output would have to fill that space exactly.
    std::size_t size = 0;
    // Whole-buffer inflation into the cap: more output than the cap is refused, not cut.
    const libdeflate_result result = libdeflate_gzip_decompress(_impl->inflater, compressed.data(),
                                                                static_cast<std::size_t>(compressed.size()),
                                                                _impl->buffer.data(), _impl->max_bytes, &size);
    // A valid stream that inflates to nothing is refused too, just as parse_json refuses empty
    // text.
    if (result != LIBDEFLATE_SUCCESS || size == 0) {
        return std::nullopt;
    }
    return _impl->parse(size);
}
