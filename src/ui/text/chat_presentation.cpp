/*
 * Builds a chat line from a coloured head (time, channel, sender), a body and an optional link at
 * the end. The message and the names go through received() first and escape() second, and tags are
 * added only after that, so brackets in those texts stay text. Colours and link values have to fit
 * what bracket_markup accepts, or the tag itself would be shown to the player. apply_to() hands
 * the display preferences to the view.
 */
#include "ui/text/chat_presentation.h"

#include "core/checked_number.h"
#include "core/code_points.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "ui/text/chat_text_view.h"

#include <QTextOption>

namespace {

// Empty for a channel without a colour of its own, such as "all"; channel_color() then uses
// DEFAULT_COLOR.
QString channel_default_color(const QString& channel)
{
    if (channel == "party") return "#8ed9a0";
    if (channel == "sect") return "#d6a6ff";
    if (channel == "system") return "#e5c583";
    if (channel == "world") return "#8ac7ff";
    return {};
}

// Trims characters of code 32 or below only; the no-break gap is kept on purpose.
QString trim_control(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32) ++start;
    while (end > start && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(start, end - start);
}

}  // namespace

QStringList chat_presentation::lines(const QJsonArray& entries, const QJsonObject& preferences)
{
    QStringList out;
    out.reserve(entries.size());
    for (const QJsonValue& entry : entries) {
        out.append(line(entry.toObject(), preferences));
    }
    return out;
}

QString chat_presentation::line(const QJsonObject& entry, const QJsonObject& preferences)
{
    const QString channel = json::text(entry, "channel", "world");
    const bool notice = _is_notice(entry);
    QString prefix = notice ? QString() : "[" + channel_name(channel) + "]";
    const QString time = json::text(entry, "time");
    if (json::boolean(preferences, "chat_show_time") && !time.isEmpty()) {
        prefix = trim_control(time + GAP + prefix);
    }
    QString identity = _identity(entry, notice);
    // Each part of the identity brings its own leading gap. Without a time or channel before it,
    // that gap would indent the line.
    if (prefix.isEmpty() && identity.startsWith(GAP)) {
        identity.remove(0, 1);
    }
    const QJsonObject item = entry.value("item").toObject();
    const bool has_item = entry.value("item").isObject();
    const QString message_id = json::text(entry, "id");
    // The cut comes before the escaping: cutting escaped text could split a "[lb]" and leave a
    // broken tag.
    QString message = received(json::text(entry, "message"), MAX_MESSAGE);
    // The sect notice tag already says this, so the four characters of the repeated mark go.
    if (notice && channel == "sect" && message.startsWith(QStringLiteral("【宗门】"))) {
        message.remove(0, 4);
    }
    QString body = escape(message);
    QString suffix;
    if (notice) {
        body = _colored(has_item ? NOTICE_ITEM_COLOR : NOTICE_COLOR, body);
        if (has_item && !message_id.isEmpty()) {
            // Built with the same cut and escaping as the body; otherwise a name holding "[" would
            // not be found in it.
            const QString plain =
                QStringLiteral("【") + escape(received(json::text(item, "name"), MAX_NAME)) + QStringLiteral("】");
            if (body.contains(plain)) {
                // The body is already inside one colour span, so that span ends before the link
                // and a new one starts after it: "A【x】B" becomes coloured A, the link, coloured B.
                body.replace(plain, "[/color]" + item_link(message_id, item) + "[color=" + NOTICE_ITEM_COLOR + "]");
            } else {
                // The message does not hold the name, perhaps because it was cut off, so the link
                // follows the body.
                suffix = GAP + item_link(message_id, item);
            }
        }
    } else if (has_item) {
        // Outside notices, an entry with an item shows only the item link and drops its message
        // text.
        body.clear();
    }
    // Links carry the entry's id, so an entry without one gets none. An item takes precedence over
    // a "link" object, and a notice's item was already dealt with above.
    if (!message_id.isEmpty() && suffix.isEmpty()) {
        if (has_item && !notice) {
            suffix = GAP + item_link(message_id, item);
        } else if (!has_item && entry.value("link").isObject()) {
            suffix = GAP + _link_suffix(message_id, entry.value("link").toObject());
        }
    }
    const QString head = escape(prefix) + identity;
    const QString gap = !head.isEmpty() && !body.isEmpty() ? GAP : QString();
    return _colored(channel_color(channel, preferences), head) + gap + body + suffix;
}

QString chat_presentation::escape(const QString& text)
{
    // A lone "]" needs no change, as only "[" starts a tag: "[u]" becomes "[lb]u]", which the
    // converter shows as "[u]". Escape a text once only; a second pass would make the "[lb]"
    // itself visible.
    QString out = text;
    return out.replace("[", "[lb]");
}

QString chat_presentation::received(const QString& text, int limit)
{
    QString kept;
    kept.reserve(std::min<qsizetype>(text.size(), qsizetype(limit) * 2));
    // Dropped controls do not count towards the limit. A character takes at most two UTF-16 units,
    // so with a limit of 32 the loop stops at 66 units, which hold at least 33 characters: the cut
    // is certain and the rest of a huge text is never read.
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) {
            continue;
        }
        kept.append(unit);
        // Enough to tell whether the cut text is longer than the limit.
        if (kept.size() > qsizetype(limit) * 2 + 1) {
            break;
        }
    }
    const QString cut = code_points::left(kept, limit);
    return cut.size() < kept.size() ? cut + QChar(0x2026) : cut;
}

QString chat_presentation::quality_color(const QJsonObject& item)
{
    // Written without alpha, because the markup takes only "#" and six hex digits.
    return GameEquipmentQuality::color_for(checked_number::to_int(json::integer(item, "rank", 1)))
        .name(QColor::HexRgb)
        .toLower();
}

// The id is percent-encoded because a "]" in it would end the tag early and valid_link() refuses
// other special characters. The id must not be empty: "entry:" with nothing after it is no valid
// link, and the tags would show as text.
QString chat_presentation::item_link(const QString& message_id, const QJsonObject& item)
{
    return "[url=entry:" + json::percent_encode(message_id) + "]" +
           _colored(quality_color(item),
                    QStringLiteral("【") +
                        escape(received(json::text(item, "name", QStringLiteral("物品")), MAX_NAME)) +
                        QStringLiteral("】")) +
           "[/url]";
}

QString chat_presentation::input_hint(const QString& channel)
{
    if (channel == "sect") return QStringLiteral("发送到宗门频道");
    if (channel == "all") return QStringLiteral("综合发言至世界频道");
    if (channel == "party") return QStringLiteral("发送到队伍频道");
    return QStringLiteral("发送到世界频道");
}

// _identity() also compares the sender's name with this text, so changing the system name changes
// which lines hide their sender.
QString chat_presentation::channel_name(const QString& channel)
{
    if (channel == "party") return QStringLiteral("队伍");
    if (channel == "sect") return QStringLiteral("宗门");
    if (channel == "system") return QStringLiteral("系统");
    return QStringLiteral("世界");
}

QString chat_presentation::channel_color(const QString& channel, const QJsonObject& preferences)
{
    const QString fallback = channel_default_color(channel);
    // Only these channels have a colour setting; the sect colour is fixed.
    const bool settable = channel == "world" || channel == "party" || channel == "system";
    // The key is made from the channel: "party" reads "chat_party_color". The check below turns
    // down named colours such as "red" and the short or alpha forms, which are valid for QColor
    // but not for the markup.
    const QString chosen = settable ? json::text(preferences, "chat_" + channel + "_color", fallback) : fallback;
    // A stored colour that is not one the markup accepts falls back, so a line never loses its head.
    if (QColor::isValidColorName(chosen) && chosen.startsWith('#') && chosen.size() == 7) {
        return chosen.toLower();
    }
    return fallback.isEmpty() ? QString(DEFAULT_COLOR) : fallback;
}

void chat_presentation::apply_to(chat_text_view& view, const QJsonObject& preferences)
{
    // Breaking anywhere lets a long run without spaces fit the width; a view set not to wrap is
    // left alone.
    if (view.lineWrapMode() != QTextEdit::NoWrap) {
        view.setWordWrapMode(QTextOption::WrapAnywhere);
    }
    view.set_font_size(checked_number::to_int(json::integer(preferences, "chat_font_size", DEFAULT_FONT_SIZE)));
    view.set_line_spacing(
        checked_number::to_int(json::integer(preferences, "chat_line_spacing", DEFAULT_LINE_SPACING)));
    view.set_follow(json::boolean(preferences, "chat_follow", true));
}

bool chat_presentation::_is_notice(const QJsonObject& entry)
{
    // A sender's name makes the entry an ordinary line, whatever its kind.
    const QString kind = json::text(entry, "kind");
    return json::text(entry, "name").isEmpty() && (kind == "announcement" || kind == "event");
}

// Joins the admin badge, the notice tag and the sender, each with a gap in front; line() relies on
// that gap. The badge belongs to the world channel only.
QString chat_presentation::_identity(const QJsonObject& entry, bool notice)
{
    const QString channel = json::text(entry, "channel", "world");
    const bool admin = json::boolean(entry, "admin");
    QString identity;
    if (admin && channel == "world") {
        identity += GAP + _colored(ADMIN_COLOR, QStringLiteral("【管理员】"));
    }
    if (notice) {
        identity += GAP + _notice_tag(channel, json::text(entry, "category", "system"));
    }
    const QString name = received(json::text(entry, "name"), MAX_NAME);
    // A system line the server signs "系统" (a broadcast) has no sender besides its tag.
    const bool signed_by_channel = channel == "system" && name == channel_name(channel);
    if (!name.isEmpty() && !signed_by_channel) {
        const QString sender_id = json::text(entry, "sender_id");
        QString shown = escape(name);
        // Without a sender id there is nothing to link to, so the plain name takes the colour of
        // the head around it.
        if (!sender_id.isEmpty()) {
            shown = "[url=player:" + json::percent_encode(sender_id) + "]" +
                    _colored(admin ? ADMIN_COLOR : PLAYER_COLOR, shown) + "[/url]";
        }
        identity += GAP + shown + QStringLiteral("：");
    }
    return identity;
}

QString chat_presentation::_notice_tag(const QString& channel, const QString& category)
{
    QString text = QStringLiteral("公告");
    QString color = NOTICE_COLOR;
    // The sect channel is tested first, so a sect notice keeps its tag whatever its category.
    if (channel == "sect") {
        text = QStringLiteral("宗门");
    } else if (category == "rare_drop") {
        text = QStringLiteral("珍宝");
        color = "#ff9f5a";
    } else if (category == "lucky_draw") {
        text = QStringLiteral("喜报");
        color = "#e4b6df";
    }
    return _colored(color, QStringLiteral("【") + text + QStringLiteral("】"));
}

QString chat_presentation::_link_suffix(const QString& message_id, const QJsonObject& link)
{
    QString color = "#6fd6e8";
    QString caption = QStringLiteral("点击前往");
    // The party wins when a link holds both ids. Either way the link value is the entry's id, not
    // the party's or the report's.
    if (link.contains("party_id")) {
        color = "#7fe08f";
        caption = QStringLiteral("申请加入");
    } else if (link.contains("report_id")) {
        color = "#f0a35e";
        caption = QStringLiteral("输出详情");
    }
    return "[url=entry:" + json::percent_encode(message_id) + "]" + _colored(color, "[u]" + caption + "[/u]") +
           "[/url]";
}

QString chat_presentation::_colored(const QString& color, const QString& markup)
{
    // The markup must already be escaped, since tags inside it take effect.
    return "[color=" + color + "]" + markup + "[/color]";
}
