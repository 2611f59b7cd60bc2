#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QWidget>

class GameAttributeRules;
class GameMenuPage;
class QLabel;

// The attributes section of the character page: one card per attribute group listing every
// attribute of that group with its current value, in 2 columns (3 in the landscape layout).
// It is built once, the first time the section shows, with the page's builders.
class attribute_panel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* MISSING = "—";

    explicit attribute_panel(QWidget* parent = nullptr);

    // Builds the rows from the page's rules; a second call does nothing, so rows never double.
    void setup(GameMenuPage* page);
    // Every value label shows the formatted value of its stat, or "—" when the snapshot lacks it.
    void set_values(const QJsonObject& snapshot);

    const QMap<QString, QLabel*>& value_labels() const { return _value_labels; }
    int columns() const { return _columns; }

private:
    void _add_group(GameMenuPage* page, const QString& caption);

    const GameAttributeRules* _rules = nullptr;
    QMap<QString, QLabel*> _value_labels;
    int _columns = 2;
};
