/*
 * Holds the slots of the sections built so far and answers for their state as a whole. New slots
 * enter a list, for scans in order, and a dictionary, for lookups by id; the two are filled
 * together and nothing is taken out here. Visibility works through named reasons on each slot, so
 * separate causes can hide it and be lifted independently. A section's arrival has two halves,
 * preparing and playing, which belong together.
 */
#include "collage/parts/room_slots.h"

#include <algorithm>

#include "collage/game_main_panel.h"
#include "collage/rules/level_progress.h"
#include "engine/audio/audio.h"
#include "foundation/player_data_manager.h"

namespace {
bool IsPasted(const StickerInScene* slot) { return slot->isTriggered.Value(); }
}  // namespace

void RoomSlots::Create(const cfg::mode1::Sticker& sticker) {
  StickerInScene& slot = Instantiate(*StickerInScenePrefab, *RoomItemRoot);
  slot.GetNode().SetName(sticker.StickerId);
  slot.Init(panel, sticker);
  // The same pointer goes into both collections, so code may scan one and look up in the other.
  all_.push_back(stickerId2StickerInSceneItemDic.Add(sticker.StickerId, &slot));
}

std::vector<StickerInScene*> RoomSlots::OfCurrentSection() const {
  // Works on a copy, which keeps the configured order and leaves the full list untouched.
  std::vector<StickerInScene*> slots = all_;
  std::erase_if(slots,
                [this](const StickerInScene* slot) { return slot->SectionIndex != panel.sections.currentSection; });
  return slots;
}

StickerInScene* RoomSlots::FirstEmpty() const {
  const auto slot = std::ranges::find_if_not(all_, IsPasted);
  return slot == all_.end() ? nullptr : *slot;
}

// Builds a snapshot of what is pasted at the time of the call. Ask again after a paste, as an
// earlier result does not follow it.
LayerOrder RoomSlots::Layers() const {
  LayerOrder layers;
  for (const StickerInScene* slot : all_)
    layers.Add({slot->stickerConf, slot->SectionIndex, IsPasted(slot), slot->pasteOrder});
  return layers;
}

void RoomSlots::ResortStickerInRoomRenderQueue() {
  int index = 0;
  for (const std::string& id : Layers().RenderOrder(panel.sections.currentSection, panel.ChosenDifficulty())) {
    // Turns the position in the computed order into the sibling index, from 0 up. Each returned id
    // must already have a slot.
    ById().at(id)->GetNode().SetSiblingIndex(index++);
  }
}

void RoomSlots::UpdateAnimGroupView(const cfg::mode1::Sticker& conf) {
  const auto* group = FindGroupOf(panel.sections.GetCurrentSection().StickerAnimationGroups, conf.StickerId);
  if (!group) return;
  std::vector<StickerInScene*> members;
  for (const std::string& id : *group) {
    // One member that has no slot yet, or no animation, leaves the whole group untouched.
    if (!ById().contains(id) || !ById().at(id)->stickerConf->HasAnimation) return;
    members.push_back(ById().at(id));
  }
  // Every member is told the same thing: with two of three pasted all three hear false, and the
  // third paste tells all of them true.
  const bool allPasted = std::ranges::all_of(members, IsPasted);
  for (StickerInScene* member : members) member->OnAnimGroupStatusChanged(allPasted);
}

Particles& RoomSlots::SpawnEffect(const Particles& original, Vec2 worldPoint) {
  Particles& effect = Instantiate(original, *PasteAnimRoot);
  effect.GetNode().SetActive(true);
  // Undoes the room's zoom: at zoom 2 an original scale of 1 becomes 0.5.
  effect.GetNode().SetLocalScale(original.GetNode().LocalScale() / panel.camera.Zoom());
  effect.GetNode().SetPosition(worldPoint);
  effect.Play();
  return effect;
}

bool RoomSlots::Warn(const LayerOrder::Ids& stickerIds) {
  for (const std::string& id : stickerIds) ById().at(id)->OnWarningAsPostSticker();
  // Played once for the whole set, however many stickers flash. The result lets `Pasting` decide
  // on a lesson and `SectionFlow` keep a section open.
  if (!stickerIds.empty()) Audio::PlaySound("SoundEffect_StickerLayerWrong");
  return !stickerIds.empty();
}

void RoomSlots::CompleteAllWarningStickerInScene() {
  for (StickerInScene* slot : all_) slot->OnWarningComplete();
}

void RoomSlots::AddStickerInSceneItemsHideReason(std::string_view reason, bool allowSameFlag, bool flag) {
  if (!flag || PlayerDataManager::playerGameData().playerSettings.showGrayHintInNormalDifficulty) return;
  // These two reasons hide slots in the normal difficulty only; any other reason applies in all of
  // them. The player's setting above switches off both kinds.
  const bool isForNormalOnly = reason == HideReason::kDragging || reason == HideReason::kPasting;
  if (isForNormalOnly && panel.ChosenDifficulty() != Difficulty::Normal) return;
  for (StickerInScene* slot : all_) slot->ActiveSelf.AddFlag(reason, allowSameFlag);
}

void RoomSlots::RemoveStickerInSceneItemsHideReason(std::string_view reason, bool flag) {
  if (!flag) return;
  // Removal ignores the setting and the difficulty, so a reason added before either changed can
  // still be lifted.
  for (StickerInScene* slot : all_) slot->ActiveSelf.RemoveFlag(reason);
}

void RoomSlots::UpdateHardModeStickerInSceneActive() {
  // Goes through all slots and writes both outcomes, so it also corrects what an earlier section
  // or difficulty left behind. Call it after either changes.
  for (StickerInScene* slot : all_) {
    const bool isFirst = slot->SectionIndex == panel.sections.currentSection && slot->StickerOrder == 0;
    if (panel.ChosenDifficulty() == Difficulty::Hard && !isFirst) {
      slot->ActiveSelf.AddFlag(HideReason::kHardDifficulty);
    } else {
      slot->ActiveSelf.RemoveFlag(HideReason::kHardDifficulty);
    }
  }
}

void RoomSlots::ClearAllCauseStickerInSceneHideItem() {
  for (StickerInScene* slot : all_) slot->ActiveSelf.ClearFlags();
}

bool RoomSlots::NeedPlayDropAnim() const {
  // One paste in the section is enough to skip the arrival, as when a saved level is resumed
  // midway.
  return panel.ChosenDifficulty() != Difficulty::Hard && std::ranges::none_of(OfCurrentSection(), IsPasted);
}

void RoomSlots::PrepareForDropAnimIfNeeded() {
  // `PlayStickerInSceneDropAnimIfNeeded` repeats this test, so nothing may be pasted between the
  // two calls, or the prepared slots would not be played.
  if (!NeedPlayDropAnim()) return;
  for (StickerInScene* slot : OfCurrentSection()) {
    if (panel.LevelConfig().HasForegroundCover) {
      slot->PrepareFadeOutAnim();
    } else {
      slot->ActiveSelf.AddFlag(HideReason::kWaitingForDrop);
    }
  }
}

void RoomSlots::PlayStickerInSceneDropAnimIfNeeded() {
  // From the first slot's start to the last one's, however many there are.
  constexpr float kFadeSpanSeconds = 1.5f;
  constexpr float kDropSpanSeconds = 1;

  if (!NeedPlayDropAnim()) return;
  const std::vector<StickerInScene*> slots = OfCurrentSection();
  for (StickerInScene* slot : slots) {
    // Spreads the starts by order. Four slots get shares of 0, 0.25, 0.5 and 0.75, so fades start
    // at 0, 0.375, 0.75 and 1.125 seconds. Without the cast the division would be between integers
    // and give 0 for each.
    const float share = static_cast<float>(slot->StickerOrder) / slots.size();
    if (panel.LevelConfig().HasForegroundCover) {
      slot->PlayFadeOutAnim(share * kFadeSpanSeconds);
    } else {
      slot->PlayDropAnim(share * kDropSpanSeconds);
    }
  }
}
