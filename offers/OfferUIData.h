#pragma once
// An offer's view: its template, actions, animations and sounds, countdown elements and the
// optional confirmation view shown after a success.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "offers/ActionData.h"
#include "offers/config/TemplateData.h"
#include "offers/TimerData.h"

namespace Offers {

class OfferUIData {
public:
    std::shared_ptr<TimerData> timerData;
    std::optional<std::vector<ActionData>> actionsData;
    std::shared_ptr<OfferUIData> confirmPopup;
    std::string hideAnimationName = "Hide Fall";
    std::shared_ptr<TemplateData> templateData;
    std::string showAnimationName = "Show Fall";
    std::string soundKeyForHiding = "PopupHiding";
    std::string soundKeyForShowing = "PopupShowing";

    template <class V>
    void Members(V& v) {
        v("timerData", timerData);
        v("actionsData", actionsData);
        v("confirmPopup", confirmPopup);
        v("hideAnimationName", hideAnimationName);
        v("prefabData", templateData);
        v("showAnimationName", showAnimationName);
        v("soundKeyForHiding", soundKeyForHiding);
        v("soundKeyForShowing", soundKeyForShowing);
    }
};

}  // namespace Offers
