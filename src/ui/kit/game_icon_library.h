#pragma once

#include <QJsonObject>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QWidget;

// The pictures of items, skills and buffs, found by icon key through the icon tables and
// loaded through ResourceFs on first use. Successful loads are kept for the whole run; a key
// whose picture is missing is looked up again on every call, so art that arrives later (a
// resource patch) is found. Functions only; no instance.
class GameIconLibrary {
public:
    // Dynamic property of a round HUD skill button: its picture is shown inside a circle.
    static constexpr const char* CIRCULAR_MARK = "circular_skill";
    static constexpr const char* ART_NAME = "SkillArt";
    static constexpr const char* TIMER_NAME = "SkillTimer";
    static constexpr int ROW_SPACING = 12;
    static constexpr int ROW_FONT_SIZE = 20;

    // The picture of category:id, or a null picture.
    static QPixmap texture(const QString& category, const QString& id);
    // The id an item record's picture is found by: its `template_id`, else its `id`.
    static QString picture_id(const QJsonObject& record);
    // The picture of an item record: a skill book shows the skill it teaches; any other item
    // its item picture, else a skill picture of the same id.
    static QPixmap item(const QJsonObject& record);
    // A row of the picture (extent square, empty square without one) and a wrapped caption.
    static QWidget* description_row(const QString& category, const QString& id, const QString& caption,
                                    int extent = 48);
    // Dresses a skill button once (picture and timer children) and then shows the skill's
    // picture (else its fallback caption) and the remaining cooldown.
    static void skill_button(QAbstractButton* button, const QString& skill_id, double remaining_seconds);
    // The caption of a skill button without a picture: "+" for an empty slot, the skill's
    // glyph for a filled one ("?" for a skill the catalog lacks), nothing while it cools down.
    static QString fallback_caption(const QString& skill_id, double remaining_seconds);
    // "%.1f" below 10 s, whole seconds rounded up from 10 s on, empty when ready.
    static QString cooldown_text(double remaining_seconds);

    GameIconLibrary() = delete;

private:
    static void _dress(QAbstractButton* button);
    static double _cooldown_ratio(const QString& skill_id, double remaining_seconds);
};
