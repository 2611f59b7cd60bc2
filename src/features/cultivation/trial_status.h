#pragma once

#include <QJsonObject>
#include <QString>

// The texts of the play screen's trial bar, made from the trial progress of a world frame:
// the caption, whether the pill button shows, and the abort confirmation. Statics only.
class trial_status {
public:
    static constexpr int DEFAULT_ORBS = 36;
    static constexpr int DEFAULT_WAVES = 14;

    trial_status() = delete;

    static bool is_foundation(const QJsonObject& trial);
    static QString caption(const QJsonObject& trial);
    static bool can_take_pill(const QJsonObject& trial);
    static QString abort_title(const QJsonObject& trial);
    static QString abort_text(const QJsonObject& trial);
};
