/*
 * Chooses one hint at a time from the player's situation and shows it for a limited time.
 * NativeTick is in one of two phases: while EndTime_ is above zero it only counts the shown line
 * down, otherwise it gathers StepTime_ and, at LookInterval, passes what GetSuggestion finds to
 * SetState. Those two share EndStateTicks_, indexed by state: SetState writes the UTC tick at
 * which a cool-down ends, and GetSuggestion passes over a state until the clock is beyond it.
 */
#include "Ashenwarden/Control/Feedback/SpeechBubble.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Timespan.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	int32 GLinesShown = 0;

	int64 SecondsToTicks(int64 Seconds) { return Seconds * ETimespan::TicksPerSecond; }

	// The names serve both as string-table keys and as log subjects, so a renamed key also needs
	// its table row renamed.
	const TCHAR* StateKey(ESpeechState State)
	{
		switch (State)
		{
		case ESpeechState::NeedToAccuracy: return TEXT("NeedToAccuracy");
		case ESpeechState::NeedToAttackPower: return TEXT("NeedToAttackPower");
		case ESpeechState::NeedToMP: return TEXT("NeedToMP");
		case ESpeechState::NeedToHP: return TEXT("NeedToHP");
		case ESpeechState::OccupationSuccess: return TEXT("OccupationSuccess");
		case ESpeechState::MagicPowerExplanation: return TEXT("MagicPowerExplanation");
		case ESpeechState::SubjugationChallenge: return TEXT("SubjugationChallenge");
		case ESpeechState::EquipSkill: return TEXT("EquipSkill");
		case ESpeechState::Dungeon_Defense: return TEXT("Dungeon_Defense");
		case ESpeechState::Dungeon_Dragon: return TEXT("Dungeon_Dragon");
		case ESpeechState::Dungeon_Gold: return TEXT("Dungeon_Gold");
		case ESpeechState::Dungeon_PVP: return TEXT("Dungeon_PVP");
		default: return TEXT("None");
		}
	}

	bool HoldsTicket(const UQVPlayerDataManager& Player, EMoneyKind Kind)
	{
		// Count is read only after Money_GetCount returns true; a failed lookup counts as no
		// ticket.
		QVUnitCount Count;
		return Player.Money_GetCount(Count, Kind) && Count >= QVUnitCount(1);
	}
}

void USpeechBubble::DeclareBindings(FWidgetBindings& Bindings)
{
	Super::DeclareBindings(Bindings);
	Bindings.Bind(TextDesc, "TextDesc", false);
}

int32 USpeechBubble::GetLinesShown() { return GLinesShown; }

int32 USpeechBubble::GetCoolDownSeconds(ESpeechState State)
{
	switch (State)
	{
	case ESpeechState::NeedToAccuracy: return 60;
	case ESpeechState::NeedToAttackPower: return 600;
	case ESpeechState::NeedToMP: return 120;
	case ESpeechState::NeedToHP: return 600;
	case ESpeechState::OccupationSuccess: return 60;
	case ESpeechState::MagicPowerExplanation: return 600;
	case ESpeechState::SubjugationChallenge: return 600;
	case ESpeechState::EquipSkill: return 120;
	case ESpeechState::Dungeon_Defense:
	case ESpeechState::Dungeon_Dragon:
	case ESpeechState::Dungeon_Gold:
	case ESpeechState::Dungeon_PVP: return 600;
	default: return 0;
	}
}

int64 USpeechBubble::GetEndStateTicks(ESpeechState State) const
{
	const int32 Index = int32(State);
	return EndStateTicks_.IsValidIndex(Index) ? EndStateTicks_[Index] : 0;
}

void USpeechBubble::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Sizes the array before the indexed writes below. States left at zero are ready from the
	// first look.
	EndStateTicks_.SetNumZeroed(NumStates);
	StepTime_ = 0.0f;
	State_ = ESpeechState::None;
	SetRenderOpacity(0.0f);
	const int64 Now = FDateTime::UtcNow().GetTicks();
	const ESpeechState Dungeons[] = {ESpeechState::SubjugationChallenge, ESpeechState::Dungeon_Gold, ESpeechState::Dungeon_Defense,
		ESpeechState::Dungeon_Dragon, ESpeechState::Dungeon_PVP};
	for (ESpeechState State : Dungeons)
	{
		// Random first cool-downs of 10 to 500 seconds spread the dungeon hints out; without them
		// the first one in GetSuggestion's list would tend to win at once.
		EndStateTicks_[int32(State)] = Now + SecondsToTicks(FMath::RandRange(0, 490) + 10);
	}
	EndStateTicks_[int32(ESpeechState::MagicPowerExplanation)] = Now + SecondsToTicks(FMath::RandRange(0, 40) + 10);
}

void USpeechBubble::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (EndTime_ > 0.0f)
	{
		EndTime_ -= InDeltaTime;
		if (EndTime_ < 0.0f)
		{
			EndTime_ = 0.0f;
			State_ = ESpeechState::None;
			SetRenderOpacity(0.0f);
		}
		// StepTime_ stands still while a line counts down, so the wait for the next look does not
		// overlap the showing time.
		return;
	}
	StepTime_ += InDeltaTime;
	if (StepTime_ >= LookInterval)
	{
		// Reset even when nothing is found, so a fruitless look is repeated only after another
		// full interval.
		StepTime_ = 0.0f;
		const ESpeechState Suggestion = GetSuggestion();
		if (Suggestion != ESpeechState::None)
		{
			SetState(Suggestion);
		}
	}
}

// The order of the checks is the priority: the first match returns, and a later hint gets its turn
// when the earlier ones are cooling down or do not apply.
ESpeechState USpeechBubble::GetSuggestion()
{
	if (EndStateTicks_.Num() < NumStates)
	{
		EndStateTicks_.SetNumZeroed(NumStates);
	}
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const IQVStatusSource* Hero = Player ? Player->GetStatusSource() : nullptr;
	if (!Hero)
	{
		return ESpeechState::None;
	}
	const int64 Now = FDateTime::UtcNow().GetTicks();
	auto Ready = [&](ESpeechState State) { return Now > EndStateTicks_[int32(State)]; };

	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	const FStageRow* Row = Stages ? Stages->GetStageRow() : nullptr;
	const EBattleKind Type = Row ? Row->StageType : EBattleKind::None;
	// Includes the Row test, so the conditions below may read Row once bFarming holds.
	const bool bFarming = Row && (Type == EBattleKind::StoryStage || Type == EBattleKind::RaidStage || Type == EBattleKind::OccupationWar);
	const bool bStory = Row && Type == EBattleKind::StoryStage;

	if (Ready(ESpeechState::NeedToAccuracy) && bFarming && Row->Dodge > Hero->GetAccuracy())
	{
		return ESpeechState::NeedToAccuracy;
	}
	if (Ready(ESpeechState::EquipSkill) && Row && (Type == EBattleKind::StoryStage || Type == EBattleKind::OccupationWar) && Player->Skill_CanBeEquipped())
	{
		return ESpeechState::EquipSkill;
	}
	if (Ready(ESpeechState::NeedToMP) && bFarming && Player->IsSkillUsesMPThanMaxMpInSkillSlot())
	{
		return ESpeechState::NeedToMP;
	}
	// With a combat power of 100,000 the limit is 1,000,000, so a stage HP of 1,500,000 brings the
	// hint and exactly 1,000,000 does not.
	if (Ready(ESpeechState::NeedToAttackPower) && bFarming && QVUnitInt(Row->HP) > Player->Calcul_CombatPower(false) * 10.0)
	{
		return ESpeechState::NeedToAttackPower;
	}
	// SomethingToSay_HaveAndRemove stands last so that short-circuiting calls it only when the
	// hint could be shown; the same holds for OccupationSuccess below.
	if (Ready(ESpeechState::NeedToHP) && bFarming && Player->SomethingToSay_HaveAndRemove(ESpeechState::NeedToHP))
	{
		return ESpeechState::NeedToHP;
	}
	if (Ready(ESpeechState::OccupationSuccess) && Player->GetOccupationStageID() >= 500 && Stages
		&& Stages->GetCurrentBattleKind() == EBattleKind::StoryStage && Player->SomethingToSay_HaveAndRemove(ESpeechState::OccupationSuccess))
	{
		return ESpeechState::OccupationSuccess;
	}
	// Needs no stage row, so this hint can also appear outside the farming stages.
	if (Ready(ESpeechState::MagicPowerExplanation) && Player->IsUseMagicDamageInSkillSlot() && Hero->GetAttackPower() > Hero->GetMagicPower())
	{
		return ESpeechState::MagicPowerExplanation;
	}
	struct FDungeonHint
	{
		ESpeechState State;
		EOpenContent Content;
		EMoneyKind Ticket;
	};
	const FDungeonHint Dungeons[] = {
		{ESpeechState::SubjugationChallenge, EOpenContent::Content_Raid, EMoneyKind::TICKET_RAID_DUNGEON},
		{ESpeechState::Dungeon_Defense, EOpenContent::Content_Defense, EMoneyKind::TICKET_DEFENSE_DUNGEON},
		{ESpeechState::Dungeon_Dragon, EOpenContent::Content_DragonRaid, EMoneyKind::TICKET_DRAGON_RAID},
		{ESpeechState::Dungeon_Gold, EOpenContent::Content_GoldDungeon, EMoneyKind::TICKET_GOLD_DUNGEON},
		{ESpeechState::Dungeon_PVP, EOpenContent::Content_PVP, EMoneyKind::TICKET_PVP},
	};
	for (const FDungeonHint& Hint : Dungeons)
	{
		if (Ready(Hint.State) && bStory && Player->IsOpenContents(Hint.Content, FString()) && HoldsTicket(*Player, Hint.Ticket))
		{
			return Hint.State;
		}
	}
	return ESpeechState::None;
}

// Does not check the cool-down itself, so a direct call shows the hint regardless and restarts its
// countdown.
void USpeechBubble::SetState(ESpeechState State)
{
	if (State == ESpeechState::None)
	{
		State_ = ESpeechState::None;
		SetRenderOpacity(0.0f);
		return;
	}
	SetRenderOpacity(1.0f);
	EndTime_ = ShowSeconds;
	State_ = State;
	const int32 Index = int32(State);
	// Keeps None and out-of-range values away from the array index below.
	if (Index >= 1 && Index < NumStates)
	{
		if (EndStateTicks_.Num() < NumStates)
		{
			EndStateTicks_.SetNumZeroed(NumStates);
		}
		if (TextDesc)
		{
			const UStringMgr* Strings = UStringMgr::_Instance.Get();
			// Without a string manager the bare key is shown as the text.
			TextDesc->SetText(Strings ? Strings->GetStringTableByText(FName(StringTablePath), StateKey(State)) : FText::FromString(StateKey(State)));
		}
		// The cool-down runs from the moment of showing, not of hiding: a 60-second hint shown for
		// 10 seconds is quiet for about 50 more.
		EndStateTicks_[Index] = FDateTime::UtcNow().GetTicks() + SecondsToTicks(GetCoolDownSeconds(State));
		++GLinesShown;
		FEngineEventLog::Get().Add(RecordCategory, StateKey(State), TextDesc ? TextDesc->GetText().ToString() : FString());
	}
}
