#pragma once

#include "features/cultivation/zhuji_page_base.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// The gongfa study page: the resonance over the list of gongfa and the detail card of the
// selected one, whose study buttons spend gongfa pages in batches (`gongfa_study`) and whose
// variant buttons choose or change a variant (`gongfa_variant`). The server decides every
// outcome; the page reads an epiphany off the rise of the points after its own study press.
class gongfa_page : public zhuji_page_base {
    Q_OBJECT
public:
    static constexpr const char* PAGE_ITEM = "gongfa_page";
    static const QStringList TIER_NAMES;
    static const QList<qint64> TIERS;
    static constexpr qint64 POINT_CAP = 6500;
    static constexpr qint64 REFINE_STEP = 500;
    static constexpr int VARIANT_TIER = 2;
    static const QList<int> STUDY_BATCHES;
    static const QString FOOTNOTE;

    struct Progress {
        qint64 value = 0;
        qint64 maximum = 1;
        QString text;
    };
    struct Action {
        bool enabled = false;
        QString text;
    };

    explicit gongfa_page(QWidget* parent = nullptr);

    bool at_library = false;
    // The gongfa in the detail card; empty or unlisted means the first listed.
    QString selected;

    qint64 pages() const { return _bag_count(PAGE_ITEM); }

    static QString summary_text(const QJsonObject& zhuji, qint64 pages);
    static QString resonance_text(const QJsonObject& resonance);
    static qint64 cap_of(const QJsonObject& gongfa);
    static Progress progress_of(const QJsonObject& gongfa);
    // enabled and hint (the hint is the Action's text).
    static Action study_state(const QJsonObject& gongfa, bool unlocked, qint64 pages, int batch, qint64 per_page);
    static Action variant_state(const QJsonObject& gongfa, qint64 choice, bool unlocked, qint64 pages);
    static qint64 epiphanies(qint64 gained, qint64 pages_used, qint64 per_page);
    // The records of the section's list that the skill catalog knows, in order.
    static QJsonArray listed(const QJsonObject& zhuji);
    static int tier_of(const QJsonObject& gongfa);
    static QString tier_caption(const QJsonObject& gongfa);
    // Whole percent of a fraction, halves away from zero.
    static qint64 percent(double fraction);

protected:
    QJsonValue _projection() const override;
    void _render() override;

private:
    struct PendingStudy {
        QString id;
        qint64 points = 0;
        qint64 pages = 0;
        qint64 per_page = 0;
    };

    qint64 _held() const;
    qint64 _per_page() const;
    void _detect_epiphany(const QJsonArray& gongfa);
    void _render_overview(const QJsonObject& zhuji);
    void _render_entry(QWidget* parent, const QJsonObject& gongfa, bool shown);
    void _render_detail(QWidget* parent, const QJsonObject& gongfa, bool unlocked);
    void _render_mastery(QWidget* parent, const QJsonObject& gongfa);
    void _render_variants(QWidget* parent, const QJsonObject& gongfa, bool unlocked);
    void _render_study(QWidget* parent, const QJsonObject& gongfa, bool unlocked);
    void _study(const QJsonObject& gongfa, int batch);

    std::optional<PendingStudy> _pending_study;
    QString _epiphany;
};
