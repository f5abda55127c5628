/*
 * Gathers the count labels under the row once, hidden ones included, then updates those that still
 * exist on every Refresh.
 */
#include "screens/collections/PrizeRow.h"

#include "platform/engine/GameObject.h"
#include "popups/widgets/PresenterLabel.h"

void PrizeRow::Awake() {
    for (auto* label : gameObject()->GetComponentsInChildren<PresenterLabel>(true)) labels.emplace_back(label);
}

void PrizeRow::Refresh() {
    for (auto& label : labels)
        if (auto* l = label.Get()) l->UpdateValue();
}
