/*
 * Decides for one arrow whether the current guide quest concerns the button or row it sits on.
 * Process rejects on the cheap general conditions first, then on the list of kinds, and leaves the
 * comparison of ids to Matches. It returns the pointer's own depth or -1, which lets a caller
 * carry the deepest answer into the next pointer's call. The widget is known to the UI manager
 * from its initialization until its destruction.
 */
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/UI/Reinforce/WL_SetSkillHotKeyPopup.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	using K = EGuideQuestKind;
}

void UWS_QuestGuideDepth::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Arrow, "Arrow", false);
}

void UWS_QuestGuideDepth::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SetVisible(false);
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->AddWS_QuestGuideDepth(this);
	}
}

void UWS_QuestGuideDepth::NativeDestruct()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->RemoveWS_QuestGuideDepth(this);
	}
	Super::NativeDestruct();
}

void UWS_QuestGuideDepth::SetEnhanceLevel(EEnhanceLevel Level)
{
	EnhanceLevel_ = Level;
	// The kinds set in the layout are dropped here. A stat without a guide kind leaves the list
	// empty, and Process then hides the arrow for every quest.
	Kinds.Reset();
	const uint8 Stat = uint8(Level);
	// The stats whose guide kind carries the same number (the two penetrations have none).
	if ((Stat >= uint8(EEnhanceLevel::AttackPower) && Stat <= uint8(EEnhanceLevel::FatalDamage_P)) || Level == EEnhanceLevel::Armor ||
		Level == EEnhanceLevel::MagicResist)
	{
		// The cast relies on both enums giving a stat the same number, so renumbering one of them
		// would point the arrow at another quest.
		Kinds.Add(EGuideQuestKind(Stat));
	}
}

void UWS_QuestGuideDepth::SetEquipID(EEquipType Type, int32 ID)
{
	switch (Type)
	{
	case EEquipType::Weapon: WeaponID_ = ID; break;
	case EEquipType::Accessory: AccessoryID_ = ID; break;
	case EEquipType::Class: ClassID_ = ID; break;
	case EEquipType::Soul: SoulID_ = ID; break;
	case EEquipType::Belt: BeltID_ = ID; break;
	case EEquipType::Glove: GloveID_ = ID; break;
	default: break;
	}
}

void UWS_QuestGuideDepth::SetVisible(bool bVisible)
{
	// Without an arrow widget the pointer still takes part in the depth contest, because Show
	// returns Depth either way.
	if (Arrow)
	{
		Arrow->SetVisibility(bVisible ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
}

int32 UWS_QuestGuideDepth::Show()
{
	SetVisible(true);
	return Depth;
}

int32 UWS_QuestGuideDepth::Hide()
{
	SetVisible(false);
	return -1;
}

// Equal depths stay visible: with a VisibleDepth of 3, depth 3 shows and depth 2 collapses.
void UWS_QuestGuideDepth::SetVisibleDepth(int32 VisibleDepth) { SetVisible(Depth >= VisibleDepth); }

bool UWS_QuestGuideDepth::Matches(EGuideQuestKind Kind, int32 Param) const
{
	// Process has already returned when there is no player data, so the pointer is used unchecked.
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const FGameData& Record = PlayerData->GetGameData();
	// An owned item of the row (0: any) that passes the kind's best-item test.
	auto Owned = [](int32 ID, const auto& Infos, auto&& Best) { return ID == 0 || (Infos.Contains(ID) && Best(ID)); };
	switch (Kind)
	{
	case K::Skill_RegShortCut:
		// With bEquip the skill id is ignored and the open hot-key popup answers; without a popup
		// the answer is no.
		if (bEquip)
		{
			const UWL_SetSkillHotKeyPopup* Popup = UWL_SetSkillHotKeyPopup::Get();
			return Popup && Popup->IsEquip(Param);
		}
		return SkillID_ == 0 || SkillID_ == Param;
	case K::Skill_Level:
	case K::Skill_AddLevel:
	case K::Skill_Learn:
	case K::Skill_Awake:
	case K::Passive_Level:
	case K::Passive_AddLevel:
	case K::Passive_Learn: return SkillID_ == 0 || SkillID_ == Param;
	case K::Weapon_Equip: return Owned(WeaponID_, Record.WeaponInfos_, [&](int32 ID) { return PlayerData->Weapon_BestEquip(ID); });
	case K::Weapon_AddLevel: return Owned(WeaponID_, Record.WeaponInfos_, [&](int32 ID) { return PlayerData->Weapon_BestAddLevel(ID); });
	case K::Weapon_Upgrade: return Owned(WeaponID_, Record.WeaponInfos_, [&](int32 ID) { return PlayerData->Weapon_BestUpgrade(ID); });
	case K::Class_Equip: return Owned(ClassID_, Record.ClassInfos_, [&](int32 ID) { return PlayerData->Class_BestEquip(ID); });
	case K::Class_AddLevel: return Owned(ClassID_, Record.ClassInfos_, [&](int32 ID) { return PlayerData->Class_BestAddLevel(ID); });
	case K::Class_Upgrade: return Owned(ClassID_, Record.ClassInfos_, [&](int32 ID) { return PlayerData->Class_BestUpgrade(ID); });
	case K::Soul_Equip: return Owned(SoulID_, Record.SoulInfos_, [&](int32 ID) { return PlayerData->Soul_BestEquip(ID); });
	case K::Soul_AddLevel: return Owned(SoulID_, Record.SoulInfos_, [&](int32 ID) { return PlayerData->Soul_BestAddLevel(ID); });
	case K::Accessory_Equip: return Owned(AccessoryID_, Record.AccessoryInfos_, [&](int32 ID) { return PlayerData->Accessory_BestEquip(ID); });
	case K::Accessory_AddLevel:
		return Owned(AccessoryID_, Record.AccessoryInfos_, [&](int32 ID) { return PlayerData->Accessory_BestAddLevel(ID); });
	case K::Accessory_Upgrade:
		return Owned(AccessoryID_, Record.AccessoryInfos_, [&](int32 ID) { return PlayerData->Accessory_BestUpgrade(ID); });
	case K::Item_Use:
	{
		const FGuideQuestInfoRow* Row = PlayerData->GuideQuest_GetCurrentRow();
		return Row && (UseItemID_ == 0 || UseItemID_ == Row->Param);
	}
	case K::Advancement:
	{
		const FGuideQuestInfoRow* Row = PlayerData->GuideQuest_GetCurrentRow();
		// The level is compared with the row's Goal, not its Param: a level of 3 answers only to a
		// row whose Goal is 3.
		return Row && (AdvancementLevel_ == 0 || AdvancementLevel_ == Row->Goal);
	}
	// Other kinds have no id to compare, so being listed in Kinds is enough.
	default: return true;
	}
}

int32 UWS_QuestGuideDepth::Process(float DeltaTime, int32 VisibleDepth)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// A pointer shallower than the best so far cannot win, so it hides before the quest is looked
	// up; an equal one goes on.
	if (!bEnable_ || Depth < VisibleDepth || !PlayerData)
	{
		return Hide();
	}
	const FGuideQuestInfoRow* Row = PlayerData->GuideQuest_GetCurrent();
	if (!Row || Row->Finger == 0 || PlayerData->GuideQuest_IsComplete())
	{
		return Hide();
	}
	// This exit needs all five ids at -1; a single -1 goes on to Matches.
	if (WeaponID_ == -1 && AccessoryID_ == -1 && SoulID_ == -1 && ClassID_ == -1 && ArtifactID_ == -1)
	{
		return Hide();
	}
	// Each group is tested on its own: Group 2 with Group2 0 passes when the quest's first group
	// is 2, whatever its second is.
	if ((Group != 0 && Group != PlayerData->GuideQuest_GetGroup(0)) || (Group2 != 0 && Group2 != PlayerData->GuideQuest_GetGroup(1)))
	{
		return Hide();
	}
	if (!Kinds.Contains(Row->GuideQuestKind))
	{
		return Hide();
	}
	return Matches(Row->GuideQuestKind, Row->Param) ? Show() : Hide();
}
