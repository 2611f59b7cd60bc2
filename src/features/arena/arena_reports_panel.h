#pragma once

#include "features/arena/arena_panel.h"

#include <QColor>
#include <QJsonObject>

// The battle reports of the arena hub: the last arena fights with their result, kind,
// opponent, change of place, points and how long ago, and a refresh that asks the server for
// them again. It draws the reports the player model holds when it first shows.
class arena_reports_panel : public arena_panel {
    Q_OBJECT
public:
    static const QColor WIN;
    static const QColor LOSE;
    static const QColor OTHER;

    explicit arena_reports_panel(QWidget* parent = nullptr);

    // The caption of a report kind and the badge of a result.
    static QString kind_caption(const QString& kind);
    static QString result_badge(const QString& result);
    static QColor result_colour(const QString& result);
    // How long ago a fight ended, from the seconds since (a negative span counts as none).
    static QString ago(qint64 seconds);
    // The title and the dimmed detail line of one report, at `now` in Unix seconds.
    static QString title_of(const QJsonObject& report);
    static QString detail_of(const QJsonObject& report, qint64 now);

protected:
    void _build() override;

private:
    QWidget* _row(const QJsonObject& report, qint64 now);
};
