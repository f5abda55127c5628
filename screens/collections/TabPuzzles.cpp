/*
 * Lays the puzzles out in a row, places the pieces waiting in the player's queue and moves between
 * puzzles. Start launches Build, which creates the views, awaits PlaceQueued for the current
 * puzzle and only then loads the other pictures; a later showing goes from OnEnable straight to
 * PlaceQueued. CurrentPuzzle prepares a view, and NewPieces records the pieces and flies them in.
 * The placing and inputLocked flags let OnDisable end a placement midway without leaving the input
 * blocked.
 */
#include "screens/collections/TabPuzzles.h"

#include <algorithm>
#include <random>

#include "game_core/audio/AudioManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfo.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UITools.h"
#include "popups/PopupsManager.h"
#include "screens/collections/PuzzleView.h"
#include "screens/collections/SafeText.h"

using namespace engine;

namespace {
std::mt19937& pieceRandom() {
    static std::mt19937 r{std::random_device{}()};
    return r;
}

const std::vector<Tollgrove::Config::PuzzleData>& puzzles() {
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<Tollgrove::Config::PuzzleData> none;
    const auto& settings = GameContext::GameSettings();
    return settings ? settings->Puzzles : none;
}
}  // namespace

GameInfo* TabPuzzles::Info() const {
    Player* player = Player::Instance();
    return player && player->Info ? player->Info.get() : nullptr;
}

Behaviour* TabPuzzles::Host() {
    // The header toggle stays active while another page shows, so the build goes on.
    if (auto* toggle = TabPuzzleButton.Get()) return toggle;
    return this;
}

void TabPuzzles::Awake() {
    if (auto* left = LeftButton.Get()) left->onClick.Set([this] { MoveLeft(); });
    if (auto* right = RightButton.Get()) right->onClick.Set([this] { MoveRight(); });
}

// The first puzzle is open, and each later one opens when the one before it is completed. An
// unknown name counts as locked.
bool TabPuzzles::IsPuzzleLocked(const std::string& name) const {
    const auto& list = puzzles();
    GameInfo* info = Info();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name != name) continue;
        if (i == 0) return false;
        return !info || !info->IsPuzzleCompleted(list[i - 1].Name);
    }
    return true;
}

// With puzzles 0 and 1 of five completed, 2 is open and 3 is the first locked one, so the answer
// is 2. With none locked it is the last index, and for an empty list -1.
int TabPuzzles::FindLastUnlockedPuzzleIndex() const {
    const auto& list = puzzles();
    for (size_t i = 0; i < list.size(); ++i)
        if (IsPuzzleLocked(list[i].Name)) return static_cast<int>(i) - 1;
    return static_cast<int>(list.size()) - 1;
}

void TabPuzzles::LockInput() {
    // PuzzleView::PlayCompleteAnimation opens and closes the input without touching this flag, so
    // it still tells OnDisable that an unlock is due.
    inputLocked = true;
    if (auto* manager = PopupsManager::Instance()) manager->DisableInput();
}

void TabPuzzles::UnlockInput() {
    inputLocked = false;
    if (auto* manager = PopupsManager::Instance()) manager->EnableInput();
}

void TabPuzzles::Start() {
    started = true;
    scrollView = gameObject()->GetComponentInChildren<UIScrollView>(true);
    if (auto* view = scrollView.Get()) dragStarted_ = view->onDragStarted.Subscribe([] { AudioManager::PlaySound(SlideSound, 1); });
    const int c = FindLastUnlockedPuzzleIndex();
    const int n = static_cast<int>(puzzles().size());
    // Halfway marks between puzzle positions, moved outwards by 10. With c = 2, n = 5 and a
    // Spacing of, say, 600 they are 910 and -910: Update hides the left button at x 1200 and shows
    // it at 600.
    leftPoint = (static_cast<float>(c) - 0.5f) * Spacing + 10;
    rightPoint = -((static_cast<float>(n - c) - 1.5f) * Spacing + 10);
    GameInfo* info = Info();
    const auto& settings = GameContext::GameSettings();
    const int available = settings ? settings->PuzzlesAvailableLevel : 0;
    if (!info || info->Level < available) {
        if (auto* label = PuzzlesFrozenMessage.Get(); label && settings)
            label->SetText(SafeText::Format(settings->ReachLevelToUnlockPuzzle, {available}));
        if (auto* frozen = PuzzlesFrozen.Get()) frozen->SetActive(true);
        if (auto* active = PuzzlesActive.Get()) active->SetActive(false);
        UnlockInput();
        return;
    }
    if (auto* frozen = PuzzlesFrozen.Get()) frozen->SetActive(false);
    if (auto* active = PuzzlesActive.Get()) active->SetActive(true);
    Host()->StartRoutine(Build());
}

void TabPuzzles::OnEnable() {
    // A later showing of the same popup: pieces collected since are placed now, and the input the
    // flight to the prizes button took comes back either way.
    if (!started || !built || placing) return;
    if (GameInfo* info = Info(); info && info->puzzlesQueue > 0)
        Host()->StartRoutine(PlaceQueued());
    else
        UnlockInput();
}

void TabPuzzles::OnDisable() {
    // Closed mid-placement (the back key, the close button): what was placed is in the record,
    // and no input stays locked.
    if (placing) {
        // Cleared here because the stopped routine never reaches its own reset, and OnEnable would
        // then refuse to place again.
        placing = false;
        Host()->StopAllRoutines();
    }
    if (inputLocked) UnlockInput();
}

Routine TabPuzzles::PlaceQueued() {
    placing = true;
    co_await CurrentPuzzle();
    // Finishing a puzzle opens the next, so leftover pieces go there: with 3 queued and one slot
    // free, the first pass places 1 and the second the other 2. Pieces are also left when the
    // picture did not load, and this pass then tries again.
    if (GameInfo* info = Info(); info && info->puzzlesQueue > 0) co_await CurrentPuzzle();
    placing = false;
    UnlockInput();
}

Routine TabPuzzles::Build() {
    const auto& list = puzzles();
    const int c = FindLastUnlockedPuzzleIndex();
    items.clear();
    GameObject* parent = puzzlesParent ? puzzlesParent.Get() : gameObject();
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* copy = UITools::AddChild(parent, viewTemplate);
        auto* view = copy ? copy->GetComponent<PuzzleView>() : nullptr;
        if (!view) continue;
        view->SetPuzzle(list[i]);
        // The current puzzle sits at 0; with c = 2, puzzle 0 lies at -2 * Spacing. The arrow
        // limits set in Start count from the same index.
        copy->transform()->SetLocalPosition({(static_cast<float>(i) - static_cast<float>(c)) * Spacing, 0, 0});
        items.emplace_back(view);
    }
    // Set before placing, so a showing after an interrupted placement can resume from the queue.
    built = true;
    co_await PlaceQueued();
    GameInfo* info = Info();
    for (auto& ref : items) {
        PuzzleView* view = ref.Get();
        if (!view || view->IsLoaded()) continue;
        co_await view->LoadImage();
        if (!ref || !info) continue;
        const std::string& name = view->GetPuzzleName();
        if (IsPuzzleLocked(name)) {
            view->Lock();
        } else if (info->IsPuzzleCompleted(name)) {
            view->CompletedSilent();
        } else {
            std::vector<int>& collected = info->GetCollectedPieces(name);
            if (auto* empty = view->Empty.Get()) empty->SetActive(collected.empty());
            view->ActivatePiecesSilent(collected);
        }
    }
}

Routine TabPuzzles::CurrentPuzzle() {
    const int c = FindLastUnlockedPuzzleIndex();
    if (c < 0 || c >= static_cast<int>(items.size())) co_return;
    Ref<PuzzleView> ref = items[static_cast<size_t>(c)];
    PuzzleView* view = ref.Get();
    GameInfo* info = Info();
    if (!view || !info) co_return;
    if (auto* center = CenterOnChild.Get()) center->CenterOn(view->GetTransform());
    // The load can last as long as the network is away, so the player keeps the input until the
    // pieces are about to fly.
    UnlockInput();
    co_await view->LoadImage();
    // The view may have been destroyed during the load.
    if (!ref) co_return;
    LockInput();
    std::vector<int>& collected = info->GetCollectedPieces(view->GetPuzzleName());
    view->ActivatePiecesSilent(collected);
    // A completed puzzle is left out, or NewPieces would play its completion again.
    if (!GameInfo::IsPuzzleCompleted(&collected)) co_await NewPieces(view);
    if (auto* empty = view->Empty.Get()) empty->SetActive(info->GetCollectedPieces(view->GetPuzzleName()).empty());
}

Routine TabPuzzles::NewPieces(PuzzleView* view) {
    GameInfo* info = Info();
    Ref<PuzzleView> ref = view;
    // Without its picture the puzzle has no slots to show: the pieces wait in the queue.
    if (!info || !view->IsLoaded() || view->PieceCount() < GameInfo::PIECES_COUNT) co_return;
    const std::string name = view->GetPuzzleName();
    const int count = info->puzzlesQueue;
    std::vector<int> empty;
    {
        const std::vector<int>& collected = info->GetCollectedPieces(name);
        for (int n = 1; n <= GameInfo::PIECES_COUNT; ++n)
            if (std::find(collected.begin(), collected.end(), n) == collected.end()) empty.push_back(n);
    }
    int placed = 0;
    // Ends at whichever runs out first: 5 queued with 3 slots empty places 3 and leaves 2 in the
    // queue. The check for empty also keeps size() - 1 below from wrapping.
    while (placed < count && !info->IsPuzzleCompleted(name) && !empty.empty()) {
        std::uniform_int_distribution<size_t> pick(0, empty.size() - 1);
        size_t at = pick(pieceRandom());
        int number = empty[at];
        empty.erase(empty.begin() + static_cast<long>(at));
        info->GetCollectedPieces(name).push_back(number);
        --info->puzzlesQueue;
        ++placed;
        // Recorded and saved before the flight, so a tab closed midway neither drops the piece nor
        // places it again.
        if (Player* player = Player::Instance()) player->Save(true);
        if (auto* v = ref.Get()) v->AnimatePiece(number);
        co_await WaitForSecondsRealtime(PieceInterval);
        if (!ref) co_return;
    }
    if (info->IsPuzzleCompleted(name)) {
        co_await WaitForSecondsRealtime(0.5);
        if (auto* v = ref.Get()) co_await v->PlayCompleteAnimation();
    }
}

void TabPuzzles::Update() {
    auto* view = scrollView.Get();
    if (!view) return;
    float x = view->transform()->LocalPosition().x;
    if (auto* left = LeftButton.Get()) left->gameObject()->SetActive(x < leftPoint);
    if (auto* right = RightButton.Get()) right->gameObject()->SetActive(x > rightPoint);
}

void TabPuzzles::Move(int step) {
    if (items.empty()) return;
    // Stays 0 when no view is centred, so the step then counts from the first puzzle.
    int index = 0;
    GameObject* centred = CenterOnChild ? CenterOnChild->CenteredObject() : nullptr;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->gameObject() == centred) index = static_cast<int>(i);
    // Stops at the ends instead of going round. The early return for an empty list matters here,
    // as clamp must not get an upper bound of -1.
    index = std::clamp(index + step, 0, static_cast<int>(items.size()) - 1);
    if (auto* center = CenterOnChild.Get(); center && items[static_cast<size_t>(index)])
        center->CenterOn(items[static_cast<size_t>(index)]->GetTransform());
    AudioManager::PlaySound(SlideSound, 1);
}

void TabPuzzles::MoveLeft() { Move(-1); }
void TabPuzzles::MoveRight() { Move(1); }
