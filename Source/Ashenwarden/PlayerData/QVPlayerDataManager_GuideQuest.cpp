// The guide quest as the player data sees it: the current quest, its progress and the guide's
// speech box.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVPlayerDataViews.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Quests from this id on never show the speech box.
	constexpr int32 SpeechBoxLastQuestID = 20;
	// A buff counts as used while more than this many seconds are left.
	constexpr double BuffUsedSeconds = 1.0;

	// Null without a table manager. GuideQuest_Set stores that null as the current quest, and the
	// step, the completion test and the counting then answer 0, false or nothing.
	FGuideQuestInfoRow* FindQuest(int32 ID, int32 LoopCount)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->GuideQuestInfo_Find(ID, LoopCount) : nullptr;
	}

	// The equipment family of a level-up quest, or None for every other kind.
	EEquipType LevelUpTypeOf(EGuideQuestKind Kind)
	{
		// None doubles as "not a level-up quest" in GuideQuest_Set and GuideQuest_IsComplete. A
		// level-up kind added here must also go into IsCountedKind, or raising the counter to the
		// goal would not change its step.
		switch (Kind)
		{
		case EGuideQuestKind::Weapon_AddLevel: return EEquipType::Weapon;
		case EGuideQuestKind::Class_AddLevel: return EEquipType::Class;
		case EGuideQuestKind::Soul_AddLevel: return EEquipType::Soul;
		case EGuideQuestKind::Accessory_AddLevel: return EEquipType::Accessory;
		case EGuideQuestKind::Belt_AddLevel: return EEquipType::Belt;
		case EGuideQuestKind::Glove_AddLevel: return EEquipType::Glove;
		default: return EEquipType::None;
		}
	}

	// The stat of a training quest; None for the two penetration kinds and every other kind.
	EEnhanceLevel TrainingStatOf(EGuideQuestKind Kind)
	{
		// For a kind mapped here the step is the live training level, not the quest's counter, so
		// levels gained before the quest began count too.
		switch (Kind)
		{
		case EGuideQuestKind::EnhanceLevel_AttackPower: return EEnhanceLevel::AttackPower;
		case EGuideQuestKind::EnhanceLevel_MagicPower: return EEnhanceLevel::MagicPower;
		case EGuideQuestKind::EnhanceLevel_HP: return EEnhanceLevel::HP;
		case EGuideQuestKind::EnhanceLevel_HPRegen: return EEnhanceLevel::HPRegen;
		case EGuideQuestKind::EnhanceLevel_MP: return EEnhanceLevel::MP;
		case EGuideQuestKind::EnhanceLevel_CriticalChance_P: return EEnhanceLevel::CriticalChance_P;
		case EGuideQuestKind::EnhanceLevel_CriticalDamage_P: return EEnhanceLevel::CriticalDamage_P;
		case EGuideQuestKind::EnhanceLevel_MPRegen: return EEnhanceLevel::MPRegen;
		case EGuideQuestKind::EnhanceLevel_FatalChance_P: return EEnhanceLevel::FatalChance_P;
		case EGuideQuestKind::EnhanceLevel_FatalDamage_P: return EEnhanceLevel::FatalDamage_P;
		case EGuideQuestKind::EnhanceLevel_Armor: return EEnhanceLevel::Armor;
		case EGuideQuestKind::EnhanceLevel_MagicResist: return EEnhanceLevel::MagicResist;
		default: return EEnhanceLevel::None;
		}
	}

	// The kinds whose step is the counter that the operations doing the thing advance.
	bool IsCountedKind(EGuideQuestKind Kind)
	{
		// GuideQuest_GetStep tests this first. A kind listed here reads only CompleteCount, even
		// if the switch there has a case for it.
		switch (Kind)
		{
		case EGuideQuestKind::Skill_AddLevel: case EGuideQuestKind::Passive_AddLevel:
		case EGuideQuestKind::Weapon_Equip: case EGuideQuestKind::Weapon_AddLevel: case EGuideQuestKind::Weapon_Upgrade:
		case EGuideQuestKind::Class_Equip: case EGuideQuestKind::Class_AddLevel: case EGuideQuestKind::Class_Upgrade:
		case EGuideQuestKind::Soul_Equip: case EGuideQuestKind::Soul_AddLevel: case EGuideQuestKind::Soul_Upgrade:
		case EGuideQuestKind::Accessory_Equip: case EGuideQuestKind::Accessory_AddLevel: case EGuideQuestKind::Accessory_Upgrade:
		case EGuideQuestKind::Belt_Equip: case EGuideQuestKind::Belt_AddLevel: case EGuideQuestKind::Belt_Upgrade:
		case EGuideQuestKind::Glove_Equip: case EGuideQuestKind::Glove_AddLevel: case EGuideQuestKind::Glove_Upgrade:
		case EGuideQuestKind::Artifact_AddLevel: case EGuideQuestKind::Hunt: case EGuideQuestKind::Raid_PlayTo:
		case EGuideQuestKind::PVPStage_PlayTo: case EGuideQuestKind::Summon_Weapon: case EGuideQuestKind::Summon_Class:
		case EGuideQuestKind::Summon_Artifact: case EGuideQuestKind::Summon_Soul: case EGuideQuestKind::Summon_Accessory:
		case EGuideQuestKind::Assignment_Finish: case EGuideQuestKind::Gold_PlayTo: case EGuideQuestKind::Defence_PlayTo:
		case EGuideQuestKind::WorldBoss_PlayTo: case EGuideQuestKind::Graphic_Option_Check:
			return true;
		default:
			return false;
		}
	}

	// Decides how UsedStep judges an item: buffs by the time left, other items by today's use
	// count.
	bool IsBuff(EExpendableType Type)
	{
		return Type == EExpendableType::BUFF_WEAPON_DROP_ADD || Type == EExpendableType::BUFF_EXP_ADD
			|| Type == EExpendableType::BUFF_GOLD_ADD || Type == EExpendableType::BUFF_ABRASIVE_ADD
			|| Type == EExpendableType::BUFF_ACCESSORY_DROP_ADD;
	}

	int32 CountFinished(const TMap<int32, EMissionState>& States)
	{
		int32 N = 0;
		for (const auto& Entry : States)
		{
			N += Entry.Value == EMissionState::Finish ? 1 : 0;
		}
		return N;
	}

	// A sum of two counters that stays within 32 bits.
	int32 AddClamped(int32 A, int32 B)
	{
		// The sum is formed in 64 bits before it is clamped, since a signed 32-bit overflow is
		// undefined: 2147483647 + 5 stays 2147483647.
		return int32(FMath::Clamp<int64>(int64(A) + int64(B), MIN_int32, MAX_int32));
	}
}

namespace AwGuideQuest
{
	int32 HeldCount(const UQVPlayerDataManager& PlayerData, int32 ItemID)
	{
		QVUnitCount Held;
		if (!PlayerData.Item_GetCount(Held, ItemID))
		{
			return 0;
		}
		// A plain cast could turn a large holding negative and fail the goal; clamped, 3000000000
		// becomes 2147483647.
		return int32(FMath::Clamp<int64>(Held.ToInt64(), MIN_int32, MAX_int32));
	}

	int32 UsedStep(const UQVPlayerDataManager& PlayerData, int32 ItemID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FItemRow* Item = Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
		if (!Item)
		{
			return 0;
		}
		const FGameData& Record = PlayerData.GetGameData();
		if (IsBuff(Item->ExpendableType))
		{
			// This answer does not last: 1.5 seconds left gives 1, exactly 1.0 gives 0, so the
			// step falls back when the buff runs out.
			return Record.ExpendableBuffInfo_.GetRemainBuffTime(Item->ExpendableType) > BuffUsedSeconds ? 1 : 0;
		}
		// FindRef yields 0 for an item without an entry.
		return Record.ContentInfo_.Item_UsedToday.FindRef(ItemID);
	}
}

// ---- The current quest ----------------------------------------------------------------------------

void UQVPlayerDataManager::GuideQuest_Init()
{
	// The record holds only the ids and the count. Setting the saved quest again rebuilds the row
	// pointer and puts the state back to Progressing, while the saved count is handed through.
	const FGuideQuestInfo Quest = GetGameData().GuideQuest_;
	GuideQuest_Set(Quest.ID, Quest.LoopCount, Quest.CompleteCount);
}

void UQVPlayerDataManager::GuideQuest_Set(int32 ID, int32 LoopCount, int32 CompleteCount)
{
	GuideQuestCurrent_ = FindQuest(ID, LoopCount);
	GuideQuestState_ = EGuideQuestState::Progressing;
	FGuideQuestInfo& Quest = GetGameData().GuideQuest_;
	Quest.ID = ID;
	Quest.LoopCount = LoopCount;
	// An id without a row is still written to the record, with the count as given.
	if (const FGuideQuestInfoRow* Row = GuideQuestCurrent_)
	{
		const EEquipType Type = LevelUpTypeOf(Row->GuideQuestKind);
		// Reached when Common_NoItemToLevelUp returns false. It only ever raises the count: with a
		// goal of 5, a 2 becomes 5, while a 7 fails the first test and stays 7.
		if (CompleteCount < Row->Goal && Type != EEquipType::None && !Common_NoItemToLevelUp(Type))
		{
			CompleteCount = Row->Goal;
		}
	}
	Quest.CompleteCount = CompleteCount;
	// The speech box rule reads the record's quest, so it runs once the record holds the new one.
	GuideQuest_SpeechBoxView();
}

void UQVPlayerDataManager::GuideQuest_New(int32 LoopCount)
{
	// The id stays and only the loop changes. The count restarts from 0, though GuideQuest_Set may
	// lift it to the goal at once.
	GuideQuest_Set(GetGameData().GuideQuest_.ID, LoopCount, 0);
}

void UQVPlayerDataManager::GuideQuest_SetState(EGuideQuestState State)
{
	GuideQuestState_ = State;
	// The state is one of the things that hide the box, so the box is judged again after each
	// change.
	GuideQuest_SpeechBoxView();
}

// Looks the row up from the record instead of GuideQuestCurrent_, so it does not depend on
// GuideQuest_Set having run.
FGuideQuestInfoRow* UQVPlayerDataManager::GuideQuest_GetCurrentRow() const
{
	const FGuideQuestInfo& Quest = GetGameData().GuideQuest_;
	return FindQuest(Quest.ID, Quest.LoopCount);
}

void UQVPlayerDataManager::GuideQuest_AddComplete(EGuideQuestKind Kind, int32 N, int32 Value)
{
	const FGuideQuestInfoRow* Row = GuideQuestCurrent_;
	// A Param of 0 accepts any Value. With 12003, an equip quest counts only when
	// EquipFamily_SetEquipItemID reports glove 12003.
	if (!Row || Row->GuideQuestKind != Kind || (Row->Param != 0 && Row->Param != Value))
	{
		return;
	}
	int32& Count = GetGameData().GuideQuest_.CompleteCount;
	// The count may pass the goal, which is why completion is tested with >=.
	Count = AddClamped(Count, N);
}

// ---- Progress -------------------------------------------------------------------------------------

int32 UQVPlayerDataManager::GuideQuest_GetStep()
{
	const FGuideQuestInfoRow* Row = GuideQuestCurrent_;
	if (!Row)
	{
		return 0;
	}
	FGameData& Record = GetGameData();
	const EGuideQuestKind Kind = Row->GuideQuestKind;
	const int32 P = Row->Param;
	if (IsCountedKind(Kind))
	{
		return Record.GuideQuest_.CompleteCount;
	}
	if (const EEnhanceLevel Stat = TrainingStatOf(Kind); Stat != EEnhanceLevel::None)
	{
		return Enhance_GetLevel(Stat);
	}
	// P is a skill id only for the skill and passive kinds; the other cases ignore this entry. It
	// can be null, so each use tests it.
	const FCommonInfo* Skill = Record.GetCommonInfo(EEquipType::Skill, P, false);
	switch (Kind)
	{
	case EGuideQuestKind::Skill_Level:
	case EGuideQuestKind::Passive_Level:
		return Skill ? Skill->Level : 0;
	case EGuideQuestKind::Skill_Learn:
	case EGuideQuestKind::Passive_Learn:
		// Without a Param the step is how many are learnt; with one it is 1 or 0 for that skill.
		if (P == 0)
		{
			return Kind == EGuideQuestKind::Skill_Learn ? Skill_GetLearCount() : Passive_GetLearCount();
		}
		return Skill && Skill->AwakenLevel > 0 ? 1 : 0;
	case EGuideQuestKind::Skill_Awake:
		if (P == 0)
		{
			return Skill_GetAwakeCount();
		}
		// The first awaken level marks the skill as learnt, so it is not counted: level 1 gives 0,
		// level 3 gives 2.
		return Skill && Skill->AwakenLevel > 0 ? Skill->AwakenLevel - 1 : 0;
	case EGuideQuestKind::Skill_RegShortCut:
	{
		// The first nine places of the set in use, as far as the set holds them.
		const TArray<int32>& Slots = Record.EquipInfo_.GetSelectedActiveSkillSlots();
		for (int32 Index = 0; Index < FMath::Min(Slots.Num(), FEquipInfo::ActiveSkillSlotNum); ++Index)
		{
			if (Slots[Index] == P)
			{
				return 1;
			}
		}
		return 0;
	}
	case EGuideQuestKind::Rune_AddLevel:
	{
		const FCommonInfo* Rune = Record.GetCommonInfo(EEquipType::Rune, P, false);
		return Rune ? Rune->Level : 0;
	}
	case EGuideQuestKind::Rune_AddAwakenLevel:
	{
		const FCommonInfo* Rune = Record.GetCommonInfo(EEquipType::Rune, P, false);
		return Rune ? Rune->AwakenLevel : 0;
	}
	case EGuideQuestKind::Stage_MoveTo:
		// A stage beyond the target passes as well: with P at 50, stage 60 gives 1.
		return GetOccupationStageID() >= P ? 1 : 0;
	case EGuideQuestKind::Pet_Equip:
		return Record.EquipInfo_.Equip_PetID == P ? 1 : 0;
	case EGuideQuestKind::Item_Exist:
	case EGuideQuestKind::Make_Item:
		return AwGuideQuest::HeldCount(*this, P);
	case EGuideQuestKind::Item_Use:
		return AwGuideQuest::UsedStep(*this, P);
	case EGuideQuestKind::Item_Buy:
	{
		const int32 Held = AwGuideQuest::HeldCount(*this, P);
		// An item bought and used up at once still counts: none held but 2 used today gives 2.
		// While some are held, the uses are not added.
		return Held != 0 ? Held : AwGuideQuest::UsedStep(*this, P);
	}
	case EGuideQuestKind::AutoSkillOn:
		return IsAutoSkill() ? 1 : 0;
	case EGuideQuestKind::MissionPass_Battle:
		// Both tracks add up: 3 finished free and 2 finished paid give 5. The level pass below
		// counts its free track only.
		return CountFinished(Record.MissionPasses_.Battle_Free_MissionStates) + CountFinished(Record.MissionPasses_.Battle_Paid_MissionStates);
	case EGuideQuestKind::MissionPass_Level:
		return CountFinished(Record.MissionPasses_.Level_Free_MissionStates);
	case EGuideQuestKind::Advancement:
		return Advancement_GetLevel();
	default:
		return 0;
	}
}

bool UQVPlayerDataManager::GuideQuest_IsComplete()
{
	const FGuideQuestInfoRow* Row = GuideQuestCurrent_;
	if (!Row)
	{
		return false;
	}
	// A level-up quest with nothing left to level up is complete at once. The counter is raised to
	// the goal (not by it on every ask): the guide widget asks every frame.
	const EEquipType Type = LevelUpTypeOf(Row->GuideQuestKind);
	// The order keeps the frequent asks short: once the counter stands at the goal, the step test
	// fails and Common_NoItemToLevelUp is not asked again. A quest that names an item (Param not
	// 0) is not raised here.
	if (Type != EEquipType::None && Row->Param == 0 && GuideQuest_GetStep() < Row->Goal && !Common_NoItemToLevelUp(Type))
	{
		GetGameData().GuideQuest_.CompleteCount = Row->Goal;
	}
	// Read again because the counter may just have been raised; level-up kinds take their step
	// from it.
	return GuideQuest_GetStep() >= Row->Goal;
}

FString UQVPlayerDataManager::GuideQuest_GetStepString()
{
	if (!GuideQuestCurrent_)
	{
		return FString();
	}
	// The step is printed uncapped, so a goal of 5 can show (7 / 5).
	return FString::Printf(TEXT("(%d / %d)"), GuideQuest_GetStep(), GuideQuestCurrent_->Goal);
}

void UQVPlayerDataManager::GuideQuest_SetGroup(int32 A, int32 B)
{
	// An A of 0 leaves the entry under 0 as it is, while B is stored even when it is 0.
	if (A != 0)
	{
		GuideQuestGroup_.Add(0, A);
	}
	GuideQuestGroup_.Add(1, B);
}

// ---- The speech box -------------------------------------------------------------------------------

namespace
{
	IQVSpeechBoxView* SpeechBoxOf(const TWeakObjectPtr<UObject>& Widget)
	{
		// The weak pointer gives null once the widget is destroyed, and the cast gives null for an
		// object without the interface, so callers need a single null test.
		return Cast<IQVSpeechBoxView>(Widget.Get());
	}
}

void UQVPlayerDataManager::GuideQuest_SpeechBoxSet(UObject* SpeechBox)
{
	WS_SpeechBox_ = SpeechBox;
	if (IQVSpeechBoxView* View = SpeechBoxOf(WS_SpeechBox_))
	{
		// The box starts hidden; the call below decides whether the wait for its first showing
		// begins.
		View->SetSpeechBoxShown(false);
	}
	GuideQuest_SpeechBoxView();
}

void UQVPlayerDataManager::GuideQuest_SpeechBoxView()
{
	IQVSpeechBoxView* View = SpeechBoxOf(WS_SpeechBox_);
	// A timer already running is left alone here: SpeechBoxStep makes the same test when it fires
	// and then stops.
	if (!View || !GuideQuestCurrent_)
	{
		return;
	}
	FTimerManager* Timers = GetGameServices().FindTimerManager();
	if (Timers && SpeechBoxTimer_.IsValid())
	{
		// Drops whichever half of the cycle is pending. Otherwise a waiting
		// GuideQuest_SpeechBoxView_Visible could show the box again after the branch below has
		// hidden it.
		Timers->ClearTimer(SpeechBoxTimer_);
	}
	const EGuideQuestKind Kind = GuideQuestCurrent_->GuideQuestKind;
	// Quest 20 can still show the box, 21 cannot. This branch starts no timer, so the box stays
	// hidden until a later call finds the conditions changed.
	if (GetGameData().GuideQuest_.ID > SpeechBoxLastQuestID || GuideQuestState_ == EGuideQuestState::Complete
		|| Kind == EGuideQuestKind::Hunt || Kind == EGuideQuestKind::Stage_MoveTo)
	{
		View->SetSpeechBoxShown(false);
		return;
	}
	if (Timers)
	{
		// A one-shot timer: the box keeps its present look until it fires, and from then on each
		// half starts the next.
		Timers->SetTimer(SpeechBoxTimer_, this, &UQVPlayerDataManager::GuideQuest_SpeechBoxView_Visible, SpeechBoxSeconds, false);
	}
}

namespace AwGuideQuest
{
	// One half of the cycle: show or collapse the box, then start the other half in 10 s.
	void SpeechBoxStep(UQVPlayerDataManager& PlayerData, bool bShown, void (UQVPlayerDataManager::*Next)())
	{
		IQVSpeechBoxView* View = SpeechBoxOf(PlayerData.WS_SpeechBox_);
		if (!View || !PlayerData.GuideQuest_GetCurrent())
		{
			// Leaving without a new timer ends the cycle; it takes another
			// GuideQuest_SpeechBoxView to start it again.
			return;
		}
		View->SetSpeechBoxShown(bShown);
		if (FTimerManager* Timers = GetGameServices().FindTimerManager())
		{
			// Both halves share one handle, so GuideQuest_SpeechBoxView can cancel the cycle at
			// any point.
			Timers->SetTimer(PlayerData.SpeechBoxTimer_, &PlayerData, Next, UQVPlayerDataManager::SpeechBoxSeconds, false);
		}
	}
}

void UQVPlayerDataManager::GuideQuest_SpeechBoxView_Visible()
{
	// Shows the box and queues the collapse, which in turn queues this method, so the box
	// alternates until the cycle is cancelled or loses its widget or quest.
	AwGuideQuest::SpeechBoxStep(*this, true, &UQVPlayerDataManager::GuideQuest_SpeechBoxView_Collapsed);
}

void UQVPlayerDataManager::GuideQuest_SpeechBoxView_Collapsed()
{
	AwGuideQuest::SpeechBoxStep(*this, false, &UQVPlayerDataManager::GuideQuest_SpeechBoxView_Visible);
}
