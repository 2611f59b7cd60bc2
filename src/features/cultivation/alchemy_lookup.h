#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The alchemy room's view of the game snapshot: the `alchemy` section (recipes, usable aux
// positions), the bag and the silver, with the lookups every alchemy screen shares. A value,
// made afresh at each refresh.
class alchemy_lookup {
public:
    // One herb the furnace needs: the main herb first, then each placed aux herb once, its
    // need summed over the positions it fills.
    struct Requirement {
        QString id;
        QString name;
        qint64 need = 0;
        qint64 have = 0;
        QString role;
    };

    alchemy_lookup() = default;
    alchemy_lookup(QJsonValue section, QJsonArray bag, qint64 silver);

    bool has_section() const { return _has_section; }
    const QJsonObject& section() const { return _section; }
    const QJsonArray& bag() const { return _bag; }
    qint64 silver() const { return _silver; }
    // The section's `recipes`, records only.
    QList<QJsonObject> recipes() const;
    QJsonObject recipe(const QString& id) const;
    QJsonObject recipe_by_main(const QString& herb_id) const;
    bool is_main_herb(const QString& herb_id) const { return !recipe_by_main(herb_id).isEmpty(); }
    // Usable aux positions, 0..4.
    int aux_slots() const;
    int max_batch() const;

    static QJsonObject main_entry(const QJsonObject& recipe);
    // The name of what a recipe brews: its product's name, else the recipe's own.
    static QString product_name(const QJsonObject& recipe);
    static QList<QJsonObject> aux_options(const QJsonObject& recipe);
    static QJsonObject aux_entry(const QJsonObject& recipe, const QString& herb_id);

    // The bag total of an id (records matching by id or template id).
    qint64 owned(const QString& id) const;
    // What the player holds of a recipe entry: the server's `have` when given, else the bag total.
    qint64 have_of(const QJsonObject& entry) const;
    QJsonObject inventory_entry(const QString& id) const;
    QString name_of(const QString& id) const;
    // The record an item picture is drawn from.
    QJsonObject picture_record(const QString& id) const;
    bool craftable(const QJsonObject& recipe, qint64 batch) const;
    // The product of a recipe as an item record: the bag's own when held, else one made from the recipe.
    QJsonObject product_record(const QJsonObject& recipe) const;
    // What a recipe brews as an item record made from the recipe: a consumable of category 3
    // under its product's id and name, one rank above the recipe's level. The screens that
    // show it differ on purpose in the rest (the detail takes a held item's rank and counts the
    // bag, the product card counts none, the bag list's cells show neither count nor text), so
    // those are the parts: each is in the record only when given.
    struct ProductParts {
        std::optional<qint64> rank;
        std::optional<qint64> count;
        std::optional<QString> description;
    };
    static QJsonObject made_product(const QJsonObject& recipe, const ProductParts& parts = {});
    // The trimmed effect text of the first recipe that brews the product.
    QString effect_of(const QString& product) const;
    QList<Requirement> requirements(const QJsonObject& recipe, const QStringList& materials, qint64 batch) const;

    // The section's `furnaces`, records only, and the one in use (the default bronze furnace
    // when none qualifies).
    QList<QJsonObject> furnaces() const;
    QJsonObject current_furnace() const;
    static const QJsonObject DEFAULT_FURNACE;
    // "合格区+%d、起始进度+%d%、…", or "无额外加成".
    static QString furnace_bonus(const QJsonObject& furnace);
    // "当前丹炉：%s（%s）"
    QString furnace_line() const;

private:
    QJsonObject _section;
    bool _has_section = false;
    QJsonArray _bag;
    qint64 _silver = 0;
};
