/*
 * Hands the clip's RiseEvent to the ScorePopup on the parent, repeating the lookup when Awake
 * found none.
 */
#include "screens/score/ScorePopupView.h"

#include "screens/score/ScorePopup.h"

void ScorePopupView::Awake() {
    if (auto* parent = transform()->Parent()) popup_ = parent->gameObject()->GetComponent<ScorePopup>();
    OnMessage("RiseEvent", [this] { RiseEvent(); });
}

void ScorePopupView::RiseEvent() {
    if (!popup_)
        if (auto* parent = transform()->Parent()) popup_ = parent->gameObject()->GetComponent<ScorePopup>();
    if (auto* p = popup_.Get()) p->RiseEvent();
}
