/*
 * Moves the game from one battle stage to another and keeps the state of the running one. SetStage
 * is the centre: it works out the old and new battle kind, decides whether a level must be loaded,
 * and only then switches the stage state, clears the battlefield and either asks for a level
 * travel or restarts the battle where it stands. MoveStage and the occupation repeat call it
 * directly, while the other repeats ask the server for entry first. Stage rows come from the
 * tables by id, and a zero or unknown id enters nothing.
 */
#include "Ashenwarden/Battle/BattleStageManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Enum.h"

TWeakObjectPtr<UBattleStageManager> UBattleStageManager::_Instance;

namespace
{
	constexpr const TCHAR* StartPre = TEXT("Pre");
	constexpr const TCHAR* StartNext = TEXT("Next");
	constexpr const TCHAR* StartCenter = TEXT("Center");

	constexpr int32 PvpStageID = 300000;
	constexpr int32 AdvancementStageID = 600000;

	// Both kinds map to the same game mode in GetGameModePath, which lets SetStage pass between
	// them without a mode change.
	bool IsStoryFamily(EBattleKind Kind) { return Kind == EBattleKind::StoryStage || Kind == EBattleKind::OccupationWar; }

	bool HoldsAtLeastOne(const UQVPlayerDataManager& PlayerData, EMoneyKind Kind)
	{
		QVUnitCount Held;
		PlayerData.Money_GetCount(Held, Kind);
		// Written as "not less than 1", so exactly one ticket is enough.
		return !(Held < QVUnitCount(int64(1)));
	}
}

void UBattleStageManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	TQVServices<IQVBattleStageServices>::Install(this);
}

void UBattleStageManager::Deinitialize()
{
	TQVServices<IQVBattleStageServices>::Uninstall(this);
	// Cleared only while it still points here, so that a manager initialized later keeps its
	// place.
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

const FStageRow* UBattleStageManager::FindRow(int32 StageID)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	// Id 0 stands for "no stage" and is never looked up. Callers take a null row as a stage that
	// cannot be used.
	return Tables && StageID != 0 ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
}

UWorld* UBattleStageManager::FindWorld() const
{
	const UGameInstance* Game = GetGameInstance();
	return Game ? Game->GetWorld() : nullptr;
}

// ---- Entering stages ----------------------------------------------------------------------------

void UBattleStageManager::InitStage(int32 StageID)
{
	// Sets up the state for a stage without travelling, clearing or restarting anything. The id
	// and the two monster ranges are set even when the stage has no row; name, kind, rank and
	// monsters then stay as they were.
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	StartPlayerTag_ = StartPre;
	StageID_ = StageID;
	BattleStageDTRow_ = Tables->BattleStageDataTable_Find(StageID);
	MONSTER_SPAWN_RANGE = BattleStageDTRow_ ? BattleStageDTRow_->MONSTER_SPAWN_RANGE : Default_MONSTER_SPAWN_RANGE;
	MONSTER_PATROL_RANGE = BattleStageDTRow_ ? BattleStageDTRow_->MONSTER_PATROL_RANGE : Default_MONSTER_PATROL_RANGE;
	const FStageRow* Row = FindRow(StageID);
	if (!Row)
	{
		return;
	}
	SetStageRow(Row);
	StageRank = Row->StageRank;
	if (UClientDataManager::GetGameData())
	{
		RegenTime_ = 100.0f;
		SetMonsters();
	}
}

void UBattleStageManager::SetStageRow(const FStageRow* Row)
{
	// Story is the fallback kind, which is what a null row leaves behind.
	StageType_ = EBattleKind::StoryStage;
	if (!Row)
	{
		return;
	}
	StageID_ = Row->ID;
	StageName_ = FString::FromInt(Row->ID);
	GetUIServices().SetWidgetBattleKind(Row->StageType);
	// StageID_ has to be written before this line, because IsOccupationWar judges the stage by
	// that id. The widgets above get the row's own type, so an occupation war reaches them as a
	// story stage.
	StageType_ = IsOccupationWar() ? EBattleKind::OccupationWar : Row->StageType;
}

FString UBattleStageManager::GetGameModePath(EBattleKind Kind)
{
	switch (Kind)
	{
	case EBattleKind::StoryStage:
	case EBattleKind::OccupationWar: return TEXT("/Game/tavik/scene/battle/BP_BattleGameMode.BP_BattleGameMode_C");
	case EBattleKind::RaidStage: return TEXT("/Game/tavik/scene/battle/Raid/BP_RaidGameMode.BP_RaidGameMode_C");
	case EBattleKind::DefenceStage: return TEXT("/Game/tavik/scene/battle/Defence/BP_DefenceGameMode.BP_DefenceGameMode_C");
	case EBattleKind::GoldStage: return TEXT("/Game/tavik/scene/battle/Gold/BP_GoldGameMode.BP_GoldGameMode_C");
	case EBattleKind::WorldBoss: return TEXT("/Game/tavik/scene/battle/WorldBoss/BP_WorldBossGameMode.BP_WorldBossGameMode_C");
	case EBattleKind::Pvp: return TEXT("/Game/tavik/scene/battle/pvp/BP_PVPGameMode.BP_PVPGameMode_C");
	case EBattleKind::Advancement: return TEXT("/Game/tavik/scene/battle/Advancement/BP_AdvancementGameMode.BP_AdvancementGameMode_C");
	case EBattleKind::Treasure: return TEXT("/Game/tavik/scene/battle/Treasure/BP_TreasureGameMode.BP_TreasureGameMode_C");
	case EBattleKind::AwakenStage: return TEXT("/Game/tavik/scene/battle/Awaken/BP_AwakenGameMode.BP_AwakenGameMode_C");
	// An empty path means no mode of its own: GetLevelOptions then leaves out the "?game=" part
	// and CanOpenLevel skips the class check.
	default: return FString();
	}
}

FString UBattleStageManager::GetLevelOptions(EBattleKind Kind)
{
	const FString Path = GetGameModePath(Kind);
	return Path.IsEmpty() ? FString(MoveStageOption) : FString::Printf(TEXT("%s?game=%s"), MoveStageOption, *Path);
}

bool UBattleStageManager::CanOpenLevel(const FStageRow& Row, EBattleKind Kind, FString& OutError)
{
	// Asked by SetStage before it changes the stage state, so a missing level or mode is reported
	// while the running battle is still whole. The name must pass the validity check before it is
	// used to look for a file.
	const FString Level = Row.LevelName.ToString();
	if (Row.LevelName.IsNone() || !FLevelLoader::IsValidLevelName(Level) || FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), Level).IsEmpty())
	{
		OutError = FString::Printf(TEXT("its level \"%s\" does not exist"), *Level);
		return false;
	}
	const FString ModePath = GetGameModePath(Kind);
	// Loading the class registers it, so that the level travel finds it by its path.
	if (!ModePath.IsEmpty() && !StaticLoadClass(AGameModeBase::StaticClass(), nullptr, ModePath))
	{
		OutError = FString::Printf(TEXT("its game mode \"%s\" does not exist"), *ModePath);
		return false;
	}
	return true;
}

bool UBattleStageManager::SetStage(int32 StageID, bool bForce)
{
	if (StageID == 0)
	{
		return false;
	}
	// The hunt tallies start afresh with every stage asked for, also one that is then refused.
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	StageKillCount_ = 0;
	if (PlayerData)
	{
		PlayerData->ResetHuntInfoAll();
	}
	// Everything else is decided before anything changes: a refused stage leaves the running one alone.
	const FStageRow* NewRow = FindRow(StageID);
	if (!NewRow)
	{
		return false;
	}
	// The old kind is worked out now, not remembered from when the stage was entered. A stage
	// entered as an occupation war can therefore count as a plain story stage here once the
	// occupied stage has moved on.
	const FStageRow* OldRow = StageID_ != 0 ? FindRow(StageID_) : nullptr;
	const int32 OldID = OldRow ? OldRow->ID : 0;
	EBattleKind OldKind = OldRow ? GetBattleKind(OldID) : EBattleKind::None;
	const EBattleKind NewKind = GetBattleKind(StageID);

	const bool bSame = NewRow->ID == OldID && OldKind == NewKind;
	if (bSame && bForce)
	{
		// A forced restart of the running stage needs an old kind that differs from the new one,
		// or the check below would refuse it. For a story stage this stays within the story
		// family, so the battle can restart in place; for a raid it counts as a mode change, so
		// the level is opened again.
		OldKind = EBattleKind::OccupationWar;
	}
	// From here on, force concerns only a move to a different stage; the restart of the same one
	// was handled by the replaced kind.
	bool bForced = bForce && !bSame;
	if (!bForced && NewRow->ID == OldID && OldKind == NewKind)
	{
		return false;
	}
	bool bModeChange = true;
	// Story and occupation war stages swap without a new mode, and force is dropped too, so only a
	// different level name can still cause a travel. Going from story stage 12 to 13 on the same
	// level thus restarts in place, while going from 12 to a gold stage opens a level.
	if (IsStoryFamily(OldKind) && IsStoryFamily(NewKind))
	{
		bModeChange = false;
		bForced = false;
	}
	// With no stage before, the old kind is None, which is outside the story family, so the mode
	// counts as changed and the level is opened.
	const bool bOpenLevel = OldRow ? (NewRow->LevelName != OldRow->LevelName || bModeChange || bForced) : (bModeChange || bForced);
	FString Error;
	if (bOpenLevel && !CanOpenLevel(*NewRow, NewKind, Error))
	{
		UE_LOG(LogAshenwarden, Error, TEXT("Stage %d cannot be entered: %s"), StageID, *Error);
		return false;
	}

	StageID_ = StageID;
	// Replaces name and kind together with the id. OldID, OldKind and NewKind were taken
	// beforehand and must be used below, since the members now describe the new stage.
	SetStageRow(NewRow);

	// Must come before SetMonsters and the restart, so that what is cleared belongs to the battle
	// being left.
	ClearBattle();

	StageRank = NewRow->StageRank;
	UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	if (ClientData)
	{
		ClientData->CurStageID_ = StageID;
	}
	// Only a plain story stage is recorded and sent. Content runs and occupation wars leave
	// LastPlayStageID alone, and that is the stage SendRepeatEnter goes back to when the server
	// refuses.
	if (NewKind == EBattleKind::StoryStage)
	{
		if (FGameData* Record = UClientDataManager::GetGameData())
		{
			Record->ContentInfo_.LastPlayStageID = StageID;
			Record->ContentInfo_.OpenOfflineStageID = StageID;
			if (UTableManager::_Instance.Get())
			{
				OfflineStageID_ = FMath::Min(Record->ContentInfo_.LastPlayStageID, Record->ContentInfo_.OpenOfflineStageID);
			}
		}
		if (PlayerData)
		{
			PlayerData->SendStageID(StageID);
		}
	}
	SetMonsters();

	// A story stage gets its own setting back, also on a forced restart, because the old kind was
	// replaced above. Other content loads the setting stored for its stage type. An occupation war
	// reached from the story has no mode change and keeps the groups in use.
	if (OldKind != NewKind && PlayerData)
	{
		if (NewKind == EBattleKind::StoryStage)
		{
			PlayerData->RestoreStoryStage_ContentSetting();
		}
		else if (bModeChange)
		{
			const FContentSetting Setting = PlayerData->GetContentSetting(UQVConvertUtil::Convert_StageID_To_StageTypeIndex(StageID));
			GetUIServices().SelectSkillSlotGroup(Setting.SkillEquipIndex, false);
			PlayerData->Skill_SelectGroup(Setting.SkillAddAbilityIndex);
			PlayerData->Advancement_SelectGroup(Setting.AdvancementAddAbilityIndex);
		}
	}
	ResetDamageLog();
	GetUIServices().SetMainUI_ViewKind(NewKind);

	if (!bOpenLevel)
	{
		// OldID is handed over because StageID_ already holds the new id, and the restart needs
		// both to choose the hero's side.
		return RestartInPlace(*NewRow, NewKind, OldID);
	}
	// Remembered so that Console_Stage can report the travel that was asked for.
	LastTravelLevel_ = NewRow->LevelName;
	LastTravelOptions_ = GetLevelOptions(NewKind);
	GetUIServices().OpenLevel(NewRow->LevelName, true, LastTravelOptions_);
	// Written after the travel is asked for: the new level reads it when it spawns the hero.
	StartPlayerTag_ = NewRow->ID > OldID ? StartPre : StartNext;
	// The id order chosen above holds for story rows alone: 12 to 13 starts at "Pre", 13 to 12 at
	// "Next". Other types ignore it, with "Center" for defence and "Next" for the rest.
	if (NewRow->StageType != EBattleKind::StoryStage)
	{
		StartPlayerTag_ = NewRow->StageType == EBattleKind::DefenceStage ? StartCenter : StartNext;
	}
	// Has to come last: an occupation war's row is of story type, so the check above leaves it
	// alone and a higher id would keep "Pre".
	if (NewKind == EBattleKind::OccupationWar)
	{
		StartPlayerTag_ = StartNext;
	}
	return true;
}

void UBattleStageManager::ClearBattle()
{
	// Both managers may be absent, and each is then passed over; the drop items are cleared in any
	// case.
	if (UProjectileManager* Projectiles = UProjectileManager::Get())
	{
		Projectiles->ClearProjectiles();
		Projectiles->ClearGimmicks();
	}
	if (UTeamManager* Teams = UTeamManager::Get())
	{
		Teams->ResetMonsters();
	}
	ClearDropItems();
}

bool UBattleStageManager::RestartInPlace(const FStageRow& NewRow, EBattleKind NewKind, int32 OldID)
{
	UWorld* World = FindWorld();
	APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
	APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
	// The hero's auto-play controller possesses it, so the player controller may hold no pawn: the
	// hero is then the team manager's player of team 1.
	if (!Pawn && Controller)
	{
		const UTeamManager* Teams = UTeamManager::Get();
		Pawn = Teams ? Teams->GetPlayerCharacter(1) : nullptr;
	}
	if (!Pawn)
	{
		return false;
	}
	// Here an equal id also gives "Pre", so restarting story stage 12 puts the hero at its
	// beginning. From 12 to 13 is "Pre" as well, from 12 to 11 "Next", and an occupation war is
	// "Next" whatever the ids.
	const bool bPre = NewKind != EBattleKind::OccupationWar && NewRow.StageType == EBattleKind::StoryStage && NewRow.ID >= OldID;
	const AQVCharacter* Hero = Cast<AQVCharacter>(Pawn);
	if (!Hero || Hero->GetCharacterCategory() != ECharacterCategory::Player)
	{
		return false;
	}
	const FName Tag(bPre ? StartPre : StartNext);
	// The first start with the tag wins. If the level has none, the hero stays where it is and the
	// battle still restarts.
	for (AActor* Actor : World->GetActors())
	{
		const APlayerStart* Start = Cast<APlayerStart>(Actor);
		if (Start && Start->PlayerStartTag == Tag)
		{
			Pawn->SetActorLocationAndRotation(Start->GetActorLocation(), Start->GetActorRotation());
			break;
		}
	}
	// Runs after the hero has been moved, so the new battle begins with the hero at its start.
	if (ABattleGameMode* Battle = Cast<ABattleGameMode>(World->GetAuthGameMode()))
	{
		Battle->RestartGameStage();
	}
	return true;
}

bool UBattleStageManager::MoveStage(bool bNext)
{
	const FStageRow* Row = GetStageRow();
	if (!Row)
	{
		return false;
	}
	RegenTime_ = 100.0f;
	const int32 Target = bNext ? Row->NextStageID : Row->PreStageID;
	// A target equal to the current stage is skipped, as an unforced SetStage would refuse it. A
	// neighbour that SetStage refuses also falls through to the restart below, which has to be
	// forced for the same reason.
	if (Target != 0 && Target != StageID_ && SetStage(Target, false))
	{
		return true;
	}
	// No neighbour to enter (the first story stage has no previous one): the current stage starts
	// again, so that a battle lost there goes on instead of standing still.
	return SetStage(StageID_, true);
}

// ---- Stage and kind -----------------------------------------------------------------------------

const FStageRow* UBattleStageManager::GetStageRow() const
{
	return FindRow(StageID_);
}

int32 UBattleStageManager::GetOfflineStageID() const
{
	// The record moves the two stages in more places than the ones that refresh the stored id (server
	// answers, the offline server): the record is read when there is one.
	const FGameData* Record = UClientDataManager::GetGameData();
	// The lower of the two counts: with a last played stage of 120 and an open offline stage of 95
	// the answer is 95. The stored id serves only while there is no record.
	return Record ? FMath::Min(Record->ContentInfo_.LastPlayStageID, Record->ContentInfo_.OpenOfflineStageID) : OfflineStageID_;
}

const FStageRow* UBattleStageManager::GetOfflineStageRow() const
{
	return FindRow(GetOfflineStageID());
}

EBattleKind UBattleStageManager::GetBattleKind(int32 StageID) const
{
	const FStageRow* Row = FindRow(StageID);
	if (!Row)
	{
		return EBattleKind::None;
	}
	// The row alone cannot tell an occupation war; it is the story stage right after the occupied
	// one. With stage 40 occupied and 41 as its next, 41 is a war and 42 a plain story stage. Once
	// 41 is occupied, it is a story stage again, so the answer for one id changes with the
	// player's progress.
	if (Row->StageType == EBattleKind::StoryStage)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		const int32 OccupationID = PlayerData ? PlayerData->GetOccupationStageID() : 0;
		const FStageRow* Occupation = OccupationID != 0 ? FindRow(OccupationID) : nullptr;
		if (Occupation && Occupation->NextStageID == StageID)
		{
			return EBattleKind::OccupationWar;
		}
	}
	return Row->StageType;
}

bool UBattleStageManager::IsOccupationWar() const
{
	// Worked out afresh from the id. StageType_ would not do, as SetStageRow calls this in order
	// to set it.
	return GetBattleKind(StageID_) == EBattleKind::OccupationWar;
}

int32 UBattleStageManager::ChapterLevel(int32 N)
{
	// Runs from 1 to 8 and starts over: 1 gives 1, 8 gives 8, 9 gives 1, 16 gives 8.
	const int32 Theme = N % 8;
	return Theme == 0 ? 8 : Theme;
}

// ---- Automations --------------------------------------------------------------------------------

bool UBattleStageManager::AutoOccupationNext()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsAutoOccupation())
	{
		return false;
	}
	const int32 OccupationID = PlayerData->GetOccupationStageID();
	const FStageRow* Row = FindRow(OccupationID);
	if (!Row || GetBattleKind(OccupationID) != EBattleKind::StoryStage)
	{
		return false;
	}
	// The stage after the occupied one is what GetBattleKind calls an occupation war, so this
	// starts the next war. If the occupied stage is the last, the next id is 0 and SetStage
	// returns false.
	return SetStage(Row->NextStageID, true);
}

bool UBattleStageManager::AutoSubjugationNext()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsAutoSubjugation() || !HoldsAtLeastOne(*PlayerData, EMoneyKind::TICKET_RAID_DUNGEON))
	{
		return false;
	}
	const int32 CurrentID = PlayerData->Subjugation_GetCurrentStageID();
	const FStageRow* Row = FindRow(CurrentID);
	// The next stage must be unlocked and, as the return below asks, a raid itself. A next id of 0
	// has kind None, so the repeat ends after the last raid.
	if (!Row || GetBattleKind(CurrentID) != EBattleKind::RaidStage || PlayerData->Subjugation_IsLock(Row->NextStageID))
	{
		return false;
	}
	return GetBattleKind(Row->NextStageID) == EBattleKind::RaidStage && SendRepeatEnter(*PlayerData, Row->NextStageID);
}

bool UBattleStageManager::AutoAwakenNext()
{
	// Works like AutoSubjugationNext, with the awaken ticket and the awaken kind; leaving the
	// awaken stages ends the repeat.
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsAutoAwaken() || !HoldsAtLeastOne(*PlayerData, EMoneyKind::TICKET_AWAKEN_DUNGEON))
	{
		return false;
	}
	const int32 CurrentID = PlayerData->Awaken_GetCurrentStageID();
	const FStageRow* Row = FindRow(CurrentID);
	if (!Row || GetBattleKind(CurrentID) != EBattleKind::AwakenStage)
	{
		return false;
	}
	return GetBattleKind(Row->NextStageID) == EBattleKind::AwakenStage && SendRepeatEnter(*PlayerData, Row->NextStageID);
}

bool UBattleStageManager::SendRepeatEnter(const UQVPlayerDataManager& PlayerData, int32 StageID)
{
	// The next run is entered through the server as the first one was: the server takes its ticket
	// and knows the stage whose leave comes next. The answer enters the stage; a refusal, or a
	// stage past the last, ends the repeat back in the story.
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (StageID == 0 || !FindRow(StageID) || !Server)
	{
		return false;
	}
	const FContentSetting Setting = PlayerData.GetContentSetting(UQVConvertUtil::Convert_StageID_To_StageTypeIndex(StageID));
	UE_LOG(LogAshenwarden, Display, TEXT("Content repeat: the next run enters stage %d through the server"), StageID);
	// The result tells about the request alone; whether the stage is entered is known only when
	// the answer comes. The callback keeps just the stage id and looks up the manager and the
	// record again, because either may be gone by then.
	return Server->send_DungeonEnter(StageID, Setting.SkillEquipIndex, Setting.SkillAddAbilityIndex, Setting.AdvancementAddAbilityIndex,
		FServerResponseDelegate::CreateLambda(
			[StageID](int32 Result, const TSharedPtr<FJsonObject>&)
			{
				if (Result == 0)
				{
					return;
				}
				UE_LOG(LogAshenwarden, Display, TEXT("Content repeat: the enter of stage %d was refused (%d); back to the story"), StageID, Result);
				const FGameData* Record = UClientDataManager::GetGameData();
				if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get(); Stages && Record)
				{
					// Not forced, so if that story stage is already the running one, nothing
					// restarts.
					Stages->SetStage(Record->ContentInfo_.LastPlayStageID, false);
				}
			}));
}

bool UBattleStageManager::AutoPvpNext()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsAutoPvp())
	{
		return false;
	}
	// The result of sending is not passed on: true tells the caller that the PvP repeat is
	// switched on. The same stage is entered each time, so there is no next row to look up.
	SendRepeatEnter(*PlayerData, PvpStageID);
	return true;
}

bool UBattleStageManager::AutoAdvancementNext()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsAutoAdvancement())
	{
		return false;
	}
	// Like the PvP repeat, it enters one fixed stage again, and true means that the repeat is on.
	SendRepeatEnter(*PlayerData, AdvancementStageID);
	return true;
}

void UBattleStageManager::SendDungeonEnter(int32 StageID, int32 SkillEquipIndex, int32 SkillAddAbilityIndex, int32 AdvancementAddAbilityIndex)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// The first entry into a content stage, with the groups given by the caller, whereas
	// SendRepeatEnter reads them from the stored setting. The answer goes to resp_DungeonEnter,
	// and an unknown stage sends nothing.
	if (StageID == 0 || !FindRow(StageID) || !Server)
	{
		return;
	}
	Server->send_DungeonEnter(StageID, SkillEquipIndex, SkillAddAbilityIndex, AdvancementAddAbilityIndex,
		FServerResponseDelegate::CreateUObject(this, &UBattleStageManager::resp_DungeonEnter));
}

// ---- Offline stage and kills --------------------------------------------------------------------

void UBattleStageManager::RefreshOfflineStage()
{
	const FGameData* Record = UClientDataManager::GetGameData();
	// Without tables or a record the stored id keeps its last value, which GetOfflineStageID falls
	// back on.
	if (UTableManager::_Instance.Get() && Record)
	{
		OfflineStageID_ = FMath::Min(Record->ContentInfo_.LastPlayStageID, Record->ContentInfo_.OpenOfflineStageID);
	}
}

void UBattleStageManager::Monster_Death(int32 N)
{
	const FGameData* Record = UClientDataManager::GetGameData();
	// Kills count only in a plain story stage beyond the open offline stage. With that at 95,
	// kills in stage 96 are added, while those in 95 or below are not.
	if (N <= 0 || StageID_ == 0 || StageType_ != EBattleKind::StoryStage || !Record || Record->ContentInfo_.OpenOfflineStageID >= StageID_)
	{
		return;
	}
	// Stops at the largest 64-bit value instead of wrapping round to a negative count. SetStage
	// puts the tally back to zero.
	StageKillCount_ = FMath::SaturatingAdd<int64>(StageKillCount_, N);
}

// ---- Content runs -------------------------------------------------------------------------------

bool UBattleStageManager::SetContentAutoNext(EBattleKind Kind)
{
	UWorld* World = FindWorld();
	AGameModeBase* Mode = World ? World->GetAuthGameMode() : nullptr;
	if (!Mode)
	{
		return false;
	}
	return AwContentMode::SetContentAutoNext(Mode, Kind);
}

void UBattleStageManager::KillAllMonsters()
{
	UTeamManager* Teams = UTeamManager::Get();
	if (!Teams)
	{
		return;
	}
	for (AQVCharacter* Monster : Teams->GetCharacters(99))
	{
		// Monsters already dead are left out, so their death state is not set a second time.
		if (IsValid(Monster) && !Monster->IsDead())
		{
			// Death is set directly as a state, without a hit or a damage amount from here.
			Monster->SetState(ECharState::CS_Death, 0);
		}
	}
}

// ---- Developer console --------------------------------------------------------------------------

const TCHAR* const UBattleStageManager::ConsoleHelp =
	TEXT("qv.Dev.Stage <stage id | next | pre> [force 0/1]: enters the stage (SetStage) or the next or previous one (MoveStage) and prints the stage, its kind, the level travel and the damage log");

void UBattleStageManager::Console_Stage(const TArray<FString>& Args, const TFunction<void(const FString& Line)>& Report)
{
	UBattleStageManager* Stages = _Instance.Get();
	if (!Stages || Args.IsEmpty())
	{
		Report(Stages ? FString(ConsoleHelp) : FString(TEXT("no battle stage manager")));
		return;
	}
	const FString& What = Args[0];
	const bool bForce = Args.Num() > 1 && Args[1] == TEXT("1");
	const int32 Before = Stages->StageID_;
	const FName TravelBefore = Stages->LastTravelLevel_;
	const FString OptionsBefore = Stages->LastTravelOptions_;
	// Emptied so that a name found here after the call can only come from a travel this command
	// asked for.
	Stages->LastTravelLevel_ = NAME_None;
	Stages->LastTravelOptions_.Empty();
	bool bResult = false;
	FString Call;
	if (What.Equals(TEXT("next"), ESearchCase::IgnoreCase) || What.Equals(TEXT("pre"), ESearchCase::IgnoreCase))
	{
		// The force argument has no part in a move by direction; it applies only to a stage given
		// by number.
		const bool bNext = What.Equals(TEXT("next"), ESearchCase::IgnoreCase);
		bResult = Stages->MoveStage(bNext);
		Call = FString::Printf(TEXT("MoveStage(%s)"), bNext ? TEXT("next") : TEXT("pre"));
	}
	else if (What.IsNumeric())
	{
		const int32 StageID = FCString::Atoi(*What);
		bResult = Stages->SetStage(StageID, bForce);
		Call = FString::Printf(TEXT("SetStage(%d, %s)"), StageID, bForce ? TEXT("forced") : TEXT("not forced"));
	}
	else
	{
		Report(ConsoleHelp);
		return;
	}
	// Read after the call, so the lines below describe the stage that is current now; only "from
	// stage" shows the earlier one.
	const FStageRow* Row = Stages->GetStageRow();
	Report(FString::Printf(TEXT("%s from stage %d: %s"), *Call, Before, bResult ? TEXT("entered") : TEXT("refused")));
	Report(FString::Printf(TEXT("stage %d \"%s\": row kind %s, battle kind %s, rank %d, level %s, %d monster kinds to spawn, boss %d"),
		Stages->StageID_, *Stages->StageName_, Row ? *EnumToString(Row->StageType) : TEXT("-"), *EnumToString(Stages->StageType_),
		Stages->StageRank, Row ? *Row->LevelName.ToString() : TEXT("-"), Stages->SpawnEnemyList_.Num(), Stages->BossMonsterID_));
	if (!Stages->LastTravelLevel_.IsNone())
	{
		Report(FString::Printf(TEXT("travel: level %s with options \"%s\", player start \"%s\" (at the end of the frame)"),
			*Stages->LastTravelLevel_.ToString(), *Stages->LastTravelOptions_, *Stages->StartPlayerTag_));
	}
	else
	{
		// No travel took place, so the record of the last one is put back and a later look at it
		// still finds it.
		Stages->LastTravelLevel_ = TravelBefore;
		Stages->LastTravelOptions_ = OptionsBefore;
		Report(bResult ? FString(TEXT("travel: none, the battle restarted in place")) : FString(TEXT("travel: none")));
	}
	const FDamageLogInfo& Hero = Stages->PlayerDamageLog;
	FString Souls;
	for (const auto& Pair : Stages->SoulDamageLog)
	{
		Souls += FString::Printf(TEXT(" soul %d: %s;"), Pair.Key, *Pair.Value.TotalDamage.ToString());
	}
	// The label follows the current kind: story stages and occupation wars print "not kept in
	// story stages", other kinds "content run". The offline stage comes through GetOfflineStageID,
	// so it is the record's present value.
	Report(FString::Printf(TEXT("damage log (%s): hero %d: %s over %d skills;%s offline stage %d, kills %lld"),
		IsStoryFamily(Stages->StageType_) ? TEXT("not kept in story stages") : TEXT("content run"), Hero.CharacterID,
		*Hero.TotalDamage.ToString(), Hero.SkillDamage.Num(), Souls.IsEmpty() ? TEXT(" no souls;") : *Souls, Stages->GetOfflineStageID(),
		static_cast<long long>(Stages->StageKillCount_)));
}
