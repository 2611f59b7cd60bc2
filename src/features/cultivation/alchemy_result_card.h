#pragma once

#include <QFrame>
#include <QJsonObject>
#include <QStringList>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The card that shows a brewing run's result over the furnace stage: what came out of the
// furnace, the bonus pills, the alchemist experience and a promotion, with "收下".
class alchemy_result_card : public QFrame {
    Q_OBJECT
public:
    explicit alchemy_result_card(QWidget* stage);

    // Title and body lines of a result record.
    static QString title_for(const QJsonObject& result);
    static QStringList lines_for(const QJsonObject& result);
    void show_result(const QJsonObject& result);
    // Centred across the stage and on the product card's centre, 4 inside the stage's edges.
    void place(QSize stage, double product_centre_y);
    QString title() const;
    QStringList lines() const;
    QPushButton* accept_button() const { return _accept; }

Q_SIGNALS:
    void accepted();

private:
    QLabel* _title = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _body_layout = nullptr;
    QPushButton* _accept = nullptr;
};
