#pragma once

#include <QColor>
#include <QFrame>
#include <QJsonObject>

class QLabel;
class QProgressBar;

// One effect in the combat status dialog: icon frame, name, kind chip, stacks, effect text,
// time left with its bar and the dispel mark. Built once per rebuild of the list; between
// rebuilds only refresh() runs, which changes texts and the bar in place.
class buff_detail_card : public QFrame {
    Q_OBJECT
public:
    buff_detail_card(const QJsonObject& entry, bool marked, QWidget* parent = nullptr);

    // Time, bar and stacks for the entry as it stands at that server tick.
    void refresh(const QJsonObject& entry, qint64 server_tick);

    const QJsonObject& definition() const { return _definition; }
    QColor accent() const { return _accent; }
    QString chip_text() const;
    QString effect_text() const;
    QString time_text() const;
    QString stacks_text() const;
    QString dispel_text() const;
    int bar_permille() const;

private:
    QWidget* _heading(const QJsonObject& entry);
    QWidget* _meta();
    QLabel* _label(const QString& text, int size, const QColor& color);

    QJsonObject _definition;
    QColor _accent;
    QLabel* _chip = nullptr;
    QLabel* _stacks = nullptr;
    QLabel* _effect = nullptr;
    QLabel* _time = nullptr;
    QProgressBar* _bar = nullptr;
    QLabel* _dispel = nullptr;
};
