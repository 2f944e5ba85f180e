// The guide quest pointer: an arrow that the screens place on their buttons and rows. Each pointer
// lists the guide quest kinds it answers to, its tab groups, a depth and, set by its screen, the id
// of the item its row stands for (0: any, -1: none). Twice a second the UI manager asks every live
// pointer whether the current guide quest concerns it; of those that answer yes only the deepest
// show their arrow.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_QuestGuideDepth : public UUserWidget
{
	AW_CLASS(UWS_QuestGuideDepth, UUserWidget)

public:
	TObjectPtr<UImage> Arrow;
	// Layout values: the depth (deeper wins), the tab groups (0: any), the hot-key popup check of
	// the skill short-cut quest, and the kinds answered to.
	int32 Depth = 0;
	int32 Group = 0;
	int32 Group2 = 0;
	bool bEquip = false;
	TArray<EGuideQuestKind> Kinds;
	AW_REFLECT_DERIVED(UUserWidget, Depth, Group, Group2, bEquip, Kinds)

	EEnhanceLevel EnhanceLevel_ = EEnhanceLevel::None;
	int32 SkillID_ = 0;
	int32 WeaponID_ = 0;
	int32 AccessoryID_ = 0;
	int32 GloveID_ = 0;
	int32 BeltID_ = 0;
	int32 SoulID_ = 0;
	int32 ClassID_ = 0;
	int32 AdvancementLevel_ = 0;
	int32 ArtifactID_ = 0;
	int32 UseItemID_ = 0;
	bool bEnable_ = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;

	void ResetKinds() { Kinds.Reset(); }
	void AddKind(EGuideQuestKind Kind) { Kinds.Add(Kind); }
	// The stat, and the guide kind of the same stat when there is one.
	void SetEnhanceLevel(EEnhanceLevel Level);
	void SetSkillID(int32 ID) { SkillID_ = ID; }
	void SetWeaponID(int32 ID) { WeaponID_ = ID; }
	void SetAccessoryID(int32 ID) { AccessoryID_ = ID; }
	void SetSoulID(int32 ID) { SoulID_ = ID; }
	void SetArtifactID(int32 ID) { ArtifactID_ = ID; }
	void SetAdvancementLevel(int32 Level) { AdvancementLevel_ = Level; }
	void SetItemID(int32 ID) { UseItemID_ = ID; }
	// The id by equipment type; other types are ignored.
	void SetEquipID(EEquipType Type, int32 ID);
	void SetEnable(bool bEnable) { bEnable_ = bEnable; }
	// Shows the arrow (not clickable) or collapses it until the next pass decides.
	void SetVisible(bool bVisible);

	// One evaluation against the deepest depth shown so far: the own depth when the arrow shows,
	// else -1.
	int32 Process(float DeltaTime, int32 VisibleDepth);
	// The pass's deepest depth: shallower arrows collapse.
	void SetVisibleDepth(int32 VisibleDepth);

private:
	int32 Show();
	int32 Hide();
	bool Matches(EGuideQuestKind Kind, int32 Param) const;
};
