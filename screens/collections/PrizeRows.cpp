/*
 * Works from a snapshot of the active rows, so rows added later are refreshed only after caching
 * again.
 */
#include "screens/collections/PrizeRows.h"

#include "platform/engine/GameObject.h"
#include "screens/collections/PrizeRow.h"

void PrizeRows::CacheRowsFromChildren() {
    rows.clear();
    for (auto* row : gameObject()->GetComponentsInChildren<PrizeRow>(false)) rows.emplace_back(row);
}

void PrizeRows::Refresh() {
    for (auto& row : rows)
        if (auto* r = row.Get()) r->Refresh();
}
