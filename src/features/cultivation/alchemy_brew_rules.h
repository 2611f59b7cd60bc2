#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The rules of a brewing run that the client shows but never decides: where the target of the
// slider stands, which pill quality a progress forecasts, how many bonus steps it is worth, and
// the slot a handle position is reported as. Functions only.
class alchemy_brew_rules {
public:
    static const QStringList DEFAULT_QUALITIES;
    static const QList<double> DEFAULT_THRESHOLDS;
    static const QList<int> DEFAULT_CAPS;
    static const QList<QColor> QUALITY_COLORS;

    // The target for a motion record {a1, w1, p1, a2, w2, p2} t ticks after the run started.
    static double target_at(const QJsonObject& motion, double t);
    static int quality_for(double progress, int aux_count, const QList<double>& thresholds = DEFAULT_THRESHOLDS,
                           const QList<int>& caps = DEFAULT_CAPS);
    static QString quality_name_for(double progress, int aux_count, const QStringList& names = DEFAULT_QUALITIES,
                                    const QList<double>& thresholds = DEFAULT_THRESHOLDS,
                                    const QList<int>& caps = DEFAULT_CAPS);
    static int bonus_steps(double progress, int pass_line = 50, int step = 10);
    // A quality index named by the list, or written as its number beyond it.
    static QString quality_name(const QStringList& names, int index);
    // The rules of an alchemy section, each with its default when absent or empty.
    static QStringList qualities_of(const QJsonObject& section);
    static QList<double> thresholds_of(const QJsonObject& section);
    static QList<int> caps_of(const QJsonObject& section);
    // The handle in tenths of a percent, 0..1000.
    static int slot_of(double handle);

    alchemy_brew_rules() = delete;
};
