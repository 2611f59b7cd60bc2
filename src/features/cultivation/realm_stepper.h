#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// One stepper of the breakthrough plan: a title, "−", the value caption and "+" in a row,
// and a detail line under them. It only reports presses; the panel owns the value.
class realm_stepper : public QWidget {
    Q_OBJECT
public:
    explicit realm_stepper(const QString& name, QWidget* parent = nullptr);

    // "−" is enabled above 0, "+" below the limit.
    void set(const QString& title, const QString& value_caption, const QString& detail, qint64 value, qint64 limit);
    // The title and value caption on one line, the detail on the next.
    QString display_text() const;
    QPushButton* minus() const { return _minus; }
    QPushButton* plus() const { return _plus; }

Q_SIGNALS:
    void stepped(int delta);

private:
    QLabel* _title = nullptr;
    QPushButton* _minus = nullptr;
    QLabel* _value = nullptr;
    QPushButton* _plus = nullptr;
    QLabel* _detail = nullptr;
};
