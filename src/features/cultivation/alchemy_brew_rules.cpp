/*
 * Pure calculations over the json of a motion or an alchemy section, with no state kept between
 * calls. The section readers turn json arrays into the lists the quality functions take, falling
 * back to the default list when an array is absent or empty. A quality index counts up from 0 and
 * points into the list of names, while the cap list is looked up by the number of aux herbs.
 */
#include "features/cultivation/alchemy_brew_rules.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <algorithm>
#include <cmath>

const QStringList alchemy_brew_rules::DEFAULT_QUALITIES{"废丹", "下品", "中品", "上品", "极品"};
const QList<double> alchemy_brew_rules::DEFAULT_THRESHOLDS{50, 65, 80, 100};
const QList<int> alchemy_brew_rules::DEFAULT_CAPS{3, 4, 4, 4, 4};
const QList<QColor> alchemy_brew_rules::QUALITY_COLORS{QColor::fromRgbF(0.7f, 0.68f, 0.64f), QColor("#b9d8c0"),
                                                       QColor("#7cc6ff"), QColor("#c89bff"), QColor("#ffd76a")};

double alchemy_brew_rules::target_at(const QJsonObject& motion, double t)
{
    const double at = std::max(0.0, t);
    const auto part = [&](const char* amplitude, const char* speed, const char* phase) {
        return json::number(motion, amplitude) *
               std::sin(json::number(motion, speed) * at + json::number(motion, phase));
    };
    // Two sine waves swing around 50; the clamp keeps the target off both ends once the waves add
    // up to more than 46.
    return std::clamp(50.0 + part("a1", "w1", "p1") + part("a2", "w2", "p2"), 4.0, 96.0);
}

int alchemy_brew_rules::quality_for(double progress, int aux_count, const QList<double>& thresholds,
                                    const QList<int>& caps)
{
    // The tolerance keeps a progress shown as 65 from forecasting the grade below it.
    const double reached = progress + 0.0001;
    // Counting the thresholds reached gives the index: 65 reaches 50 and 65, hence 2. With the
    // default caps and no aux herb, a progress of 100 counts 4 and is cut to 3.
    int index = static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(),
                                               [reached](double threshold) { return reached >= threshold; }));
    // An empty list means no cap; a count past the end takes the last cap.
    if (!caps.isEmpty()) {
        index = std::min(index, caps[std::clamp(aux_count, 0, static_cast<int>(caps.size()) - 1)]);
    }
    return index;
}

QString alchemy_brew_rules::quality_name_for(double progress, int aux_count, const QStringList& names,
                                             const QList<double>& thresholds, const QList<int>& caps)
{
    return quality_name(names, quality_for(progress, aux_count, thresholds, caps));
}

int alchemy_brew_rules::bonus_steps(double progress, int pass_line, int step)
{
    if (progress < pass_line) {
        return 0;
    }
    // Each full step past the pass line counts one: 72 with the defaults gives floor(2.2) = 2, and
    // 100 reaches the limit of 5. The max keeps a step of 0 from dividing by zero.
    return std::clamp(checked_number::whole<int>(std::floor((progress - pass_line) / std::max(1, step))), 0, 5);
}

QString alchemy_brew_rules::quality_name(const QStringList& names, int index)
{
    return index >= 0 && index < names.size() ? names[index] : QString::number(index);
}

int alchemy_brew_rules::slot_of(double handle)
{
    return std::clamp(checked_number::rounded<int>(handle * 10.0), 0, 1000);
}

QStringList alchemy_brew_rules::qualities_of(const QJsonObject& section)
{
    QStringList names;
    for (const QJsonValue& name : json::array(section, "qualities")) {
        names.append(name.toString());
    }
    return names.isEmpty() ? DEFAULT_QUALITIES : names;
}

QList<double> alchemy_brew_rules::thresholds_of(const QJsonObject& section)
{
    QList<double> out;
    for (const QJsonValue& value : json::array(section, "thresholds")) {
        out.append(value.toDouble());
    }
    return out.isEmpty() ? DEFAULT_THRESHOLDS : out;
}

QList<int> alchemy_brew_rules::caps_of(const QJsonObject& section)
{
    QList<int> out;
    for (const QJsonValue& cap : json::array(section, "aux_caps")) {
        out.append(checked_number::to_int(checked_number::whole_of(cap)));
    }
    return out.isEmpty() ? DEFAULT_CAPS : out;
}
