#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class chat_text_view;

// Chat entries of the player model as display lines in bracket markup. Every text that comes
// from a player or the server is escaped, so only the spans written here are tags; the view's
// converter then shows every text run literally. Pure functions of their arguments.
class chat_presentation {
public:
    static constexpr QChar GAP{0x00A0};
    static constexpr const char* PLAYER_COLOR = "#a9d8ff";
    static constexpr const char* ADMIN_COLOR = "#f0c879";
    static constexpr const char* NOTICE_COLOR = "#f0c879";
    static constexpr const char* NOTICE_ITEM_COLOR = "#ece4cf";
    static constexpr const char* DEFAULT_COLOR = "#8ac7ff";
    static constexpr int DEFAULT_FONT_SIZE = 18;
    static constexpr int DEFAULT_LINE_SPACING = 2;
    // Received texts are cut to these many characters before they are formatted: a line laid
    // out whole costs memory and time in its length, and no player sends more than 120.
    static constexpr int MAX_MESSAGE = 300;
    static constexpr int MAX_NAME = 32;

    // One line per entry, in order; the preferences are the settings store's values.
    static QStringList lines(const QJsonArray& entries, const QJsonObject& preferences = {});
    static QString line(const QJsonObject& entry, const QJsonObject& preferences = {});
    // Every "[" becomes "[lb]", so the text cannot open a tag.
    static QString escape(const QString& text);
    // A received text as a line may show it: without the controls that turn the direction of
    // what follows them (embeddings, overrides and isolates), so a name cannot make the rest of
    // the line read backwards, and cut to `limit` characters with an ellipsis.
    static QString received(const QString& text, int limit);
    static QString quality_color(const QJsonObject& item);
    static QString item_link(const QString& message_id, const QJsonObject& item);
    static QString input_hint(const QString& channel);
    static QString channel_name(const QString& channel);
    static QString channel_color(const QString& channel, const QJsonObject& preferences);
    // Applies the player's chat display settings to the view.
    static void apply_to(chat_text_view& view, const QJsonObject& preferences);

    chat_presentation() = delete;

private:
    static bool _is_notice(const QJsonObject& entry);
    static QString _identity(const QJsonObject& entry, bool notice);
    static QString _notice_tag(const QString& channel, const QString& category);
    static QString _link_suffix(const QString& message_id, const QJsonObject& link);
    static QString _colored(const QString& color, const QString& markup);
};
