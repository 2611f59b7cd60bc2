#pragma once

#include "features/inventory/item_detail_view.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class alchemy_lookup;

// The alchemy room's item card: a recipe (what the pill does by quality, the herbs it needs
// against what the player holds, the silver per furnace) with 炼制, or a herb (the recipe it is
// the main herb of, what the current recipe wants of it) with 放入主药 / 放入辅药. It never
// talks to the server: its buttons call back into the panel, which arranges the furnace, and
// then it closes its dialog.
class alchemy_detail : public item_detail_view {
    Q_OBJECT
public:
    enum Mode { MODE_RECIPE = 0, MODE_MATERIAL = 1 };

    explicit alchemy_detail(QWidget* parent = nullptr);

    // Set by the host before the view is shown.
    int mode = MODE_RECIPE;
    QString recipe_id;
    QString current_recipe_id;
    std::function<void(const QString&)> brew_action;
    std::function<void(const QString&)> main_action;
    std::function<void(const QString&)> aux_action;

protected:
    void _start() override;
    void _sync() override;
    QJsonArray _actions_state() const override;
    void _build_actions() override;
    QString _count_caption(const QJsonObject& record) const override;
    QString _slot_name(const QJsonObject& record) const override;

private:
    alchemy_lookup _lookup() const;
    void _prepare();
    void _prepare_recipe(const alchemy_lookup& book);
    void _prepare_herb(const alchemy_lookup& book);
    void _add_row(const QString& label, const QString& value);
    void _call(const std::function<void(const QString&)>& action, const QString& id);

    QJsonObject _recipe;
    QJsonObject _main_recipe;
    QJsonObject _aux_entry;
};
