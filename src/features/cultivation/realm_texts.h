#pragma once

#include "features/cultivation/realm_plan.h"

#include <QString>

// The texts of the realm panel, made from one breakthrough plan preview: the summary, the
// attained-quality and growth lines, the stepper details, the rate text, the notes by trial
// kind and the confirmation. Statics only.
class realm_texts {
public:
    realm_texts() = delete;

    static QString summary(const realm_plan& plan);
    static QString quality_line(const realm_plan& plan);
    static QString growth_text(const realm_plan& plan);
    static QString notes(const realm_plan& plan, const realm_plan::Choice& choice, qint64 guards);
    static QString confirmation(const realm_plan& plan, const realm_plan::Choice& choice, qint64 guards);
    static QString condense_detail(const realm_plan& plan, const realm_plan::Choice& choice);
    static QString boost_detail(const realm_plan& plan);
    static QString aid_detail(const realm_plan& plan, const realm_plan::Choice& choice);
    static QString rate_text(const realm_plan& plan, const realm_plan::Choice& choice, qint64 guards);
    // The loss of a failed thunder trial: a tenth of the need, rounded up.
    static qint64 thunder_loss(qint64 need);

private:
    static QString _foundation_confirmation(const realm_plan& plan, const realm_plan::Choice& choice);
};
