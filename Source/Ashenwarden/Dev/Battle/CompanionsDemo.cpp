/*
 * Puts a pet and souls on the player's record, spawns the hero in a battle world and moves the
 * companions through three trials, printing places and attack counts. The steps share the record
 * and the battle's team manager, which is asked afresh for the companions each time instead of
 * keeping a list. The equipment is written before the battle is built and the hero spawned. The
 * trials build on each other: the teleport starts from the pushed-apart places, and the monster
 * appears beside the hero where the teleport left it.
 */
#include "Ashenwarden/Dev/Battle/CompanionsDemo.h"

#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"

namespace
{
	const TCHAR* HeroClassPath = TEXT("/Game/Tavik/Character/BP_Player.BP_Player_C");
	using FReport = TFunction<void(const FString& Line)>;

	// The demo's equipment on the player's record, put back as it was when the demo ends.
	class FScopedCompanionEquip
	{
	public:
		// The copies are taken in the initialiser list, before the body touches the record. A soul
		// goes to the slot of its kind less one, so a soul of kind 3 lands at index 2. An ID whose
		// kind is outside 1 to SoulSlotNum is dropped, and of two souls of one kind the later
		// wins.
		FScopedCompanionEquip(FGameData& InRecord, int32 PetID, const TArray<int32>& SoulIDs)
			: Record(InRecord), SavedEquip(InRecord.EquipInfo_), SavedSouls(InRecord.SoulInfos_)
		{
			FEquipInfo& Equip = Record.EquipInfo_;
			Equip.Equip_PetID = PetID;
			Equip.Equip_SoulIDs.SetNum(FEquipInfo::SoulSlotNum);
			// SetNum keeps entries that were already there, so each slot is cleared; otherwise the
			// player's own souls would join those asked for.
			for (int32 Slot = 0; Slot < FEquipInfo::SoulSlotNum; ++Slot)
			{
				Equip.Equip_SoulIDs[Slot] = 0;
			}
			for (const int32 SoulID : SoulIDs)
			{
				const int32 Kind = AQVSoulCharacter::KindOfSoulID(SoulID);
				if (Kind >= 1 && Kind <= FEquipInfo::SoulSlotNum)
				{
					Equip.Equip_SoulIDs[Kind - 1] = SoulID;
				}
			}
		}
		// Being a destructor, this also runs on the command's early return when no hero comes.
		~FScopedCompanionEquip()
		{
			Record.EquipInfo_ = SavedEquip;
			Record.SoulInfos_ = SavedSouls;
		}

	private:
		FGameData& Record;
		const FEquipInfo SavedEquip;
		const TMap<int32, FSoulInfo> SavedSouls;
	};

	// The hero's pet and souls out of the team manager.
	TArray<AQVCharacter*> Companions(UTeamManager* Teams)
	{
		TArray<AQVCharacter*> Out;
		if (AQVCharacter* Pet = Teams->Pet_Get(1))
		{
			Out.Add(Pet);
		}
		for (int32 Kind = 1; Kind <= FEquipInfo::SoulSlotNum; ++Kind)
		{
			if (AQVCharacter* Soul = Teams->Soul_Get(1, Kind))
			{
				Out.Add(Soul);
			}
		}
		return Out;
	}

	void ReportPlaces(const TCHAR* When, const AQVCharacter* Hero, UTeamManager* Teams, const FReport& Report)
	{
		Report(FString::Printf(TEXT("%s: hero %s"), When, *FDemoBattle::Place(Hero)));
		for (const AQVCharacter* Companion : Companions(Teams))
		{
			// The distance is flat: a difference in height between companion and hero does not
			// count.
			const double Apart = FVector::Dist2D(Companion->GetActorLocation(), Hero->GetActorLocation());
			Report(FString::Printf(TEXT("  %s %s, %.0f from the hero"),
				Companion->GetCharacterCategory() == ECharacterCategory::Pet ? TEXT("pet ") : TEXT("soul"), *FDemoBattle::Place(Companion), Apart));
		}
	}

	// The push-apart rule: the companions stacked on each other or on the hero move apart.
	void PushApart(FDemoBattle& Battle, AQVCharacter* Hero, const FReport& Report)
	{
		// Each companion stands 4 units further along Y, at (5, 0), (5, 4), (5, 8) and so on from
		// the hero. Two bodies on exactly the same point would have no direction between them to
		// be pushed along.
		int32 Offset = 0;
		for (AQVCharacter* Companion : Companions(Battle.GetTeams()))
		{
			Companion->SetActorLocation(Hero->GetActorLocation() + FVector(5.0, 4.0 * double(Offset++), 0.0));
		}
		ReportPlaces(TEXT("stacked on the hero"), Hero, Battle.GetTeams(), Report);
		for (int32 Frame = 0; Frame < 10; ++Frame)
		{
			// Only the push step is called, without a world frame, so the change in places between
			// the two reports comes from the push alone.
			Battle.GetTeams()->Souls_Push_Tick(Battle.World.Delta);
		}
		ReportPlaces(TEXT("after 10 push steps"), Hero, Battle.GetTeams(), Report);
	}

	// The stage teleport: the hero to the start "Next" (a world of its own has no game mode to find
	// starts, so the demo places it), the companions around the start and then around the hero's
	// feet on the floor's navigation.
	void TeleportStage(FDemoBattle& Battle, AQVCharacter* Hero, const FReport& Report)
	{
		UTeamManager* Teams = Battle.GetTeams();
		const AActor* Next = Battle.FindPlayerStart(FName(TEXT("Next")));
		// A level without the start gets a fixed place instead. The scale is set to 1 in both
		// cases, so a scaled start actor does not scale the transform.
		const FTransform NextTransform = Next ? FTransform(Next->GetActorRotation(), Next->GetActorLocation(), FVector(1.0, 1.0, 1.0))
											  : FTransform(FRotator::ZeroRotator, FVector(1200.0, 0.0, 100.0), FVector(1.0, 1.0, 1.0));
		// The hero's height over 100 is carried along. Standing at Z 108 with a start at Z 100, it
		// arrives at 100 + (108 - 100) = 108.
		Hero->SetActorLocationAndRotation(NextTransform.GetLocation() + FVector(0.0, 0.0, Hero->GetActorLocation().Z - 100.0),
			NextTransform.Rotator(), false, nullptr, ETeleportType::TeleportPhysics);
		Teams->Pet_TeleportStage(NextTransform);
		Teams->Soul_TeleportStage(NextTransform);
		ReportPlaces(TEXT("hero at Next, companions teleported around the start"), Hero, Teams, Report);
		AQVPlayerCharacter* Player = Cast<AQVPlayerCharacter>(Hero);
		// The second round uses the navigation location, which needs a player character; any other
		// hero falls back to the actor's own location.
		const FTransform Feet(Hero->GetActorRotation(), Player ? Player->GetNavAgentLocation() : Hero->GetActorLocation());
		Teams->Pet_TeleportStage(Feet);
		Teams->Soul_TeleportStage(Feet);
		ReportPlaces(TEXT("companions teleported around the hero's feet"), Hero, Teams, Report);
	}

	// The souls' automatic extra attacks on a monster beside them: the souls take it as their target
	// (what their tree does when it finds an enemy); the hits land on the target's team within the
	// skill's shape.
	void SoulsAttack(FDemoBattle& Battle, AQVCharacter* Hero, const FReport& Report)
	{
		AQVCharacter* Monster =
			Battle.Spawn(99, ECharacterCategory::Monster, 101, Hero->GetActorLocation() + FVector(-150.0, 0.0, 0.0), AQVMonsterCharacter::StaticClass());
		if (!Monster)
		{
			Report(TEXT("no monster came from the team manager"));
			return;
		}
		int32 Hits = 0;
		QVUnitInt Taken;
		Monster->OnDamageEvent_.AddLambda([&Hits, &Taken](AQVCharacter*, QVUnitInt Amount) {
			++Hits;
			Taken += Amount;
		});
		// The automatic attack counts are noted before the fight, because the souls may have
		// attacked already. The report prints the difference: 3 before and 8 after gives 5.
		TMap<const AQVCharacter*, int32> Before;
		for (AQVCharacter* Companion : Companions(Battle.GetTeams()))
		{
			if (AQVSoulCharacter* Soul = Cast<AQVSoulCharacter>(Companion))
			{
				Soul->SetEnemyPresent(Monster);
				Soul->SetSkillTarget(Monster);
				Before.Add(Soul, Soul->GetAutoAttackCount());
			}
		}
		const int32 Seconds = 8;
		// 8 s at 60 frames a second makes 480 frames; the report's seconds rest on that frame
		// rate.
		Battle.StepFrames(Seconds * 60);
		for (const AQVCharacter* Companion : Companions(Battle.GetTeams()))
		{
			if (const AQVSoulCharacter* Soul = Cast<AQVSoulCharacter>(Companion))
			{
				// Find gives null for a soul without skills of this kind, which is printed as 0
				// automatic skills.
				const auto* Auto = Soul->PassiveSkills_.Find(EBSkillStat::AutoAdditionalAttack);
				Report(FString::Printf(TEXT("soul %d (slot %d, skills %d, automatic %d): %d automatic extra attacks in %d s"), Soul->GetCharacterID(),
					Soul->GetKind(), Soul->SkillObjects_.Num(), Auto ? Auto->SkillTables.Num() : 0, Soul->GetAutoAttackCount() - Before.FindRef(Soul),
					Seconds));
			}
		}
		Report(FString::Printf(TEXT("monster %s took %d hits for %s, %s"), *FDemoBattle::Place(Monster), Hits, *Taken.ToString(ENumberViewType::None),
			Monster->IsDead() ? TEXT("dead") : TEXT("standing")));
	}
}

namespace AwCompanionsDemo
{
	const TCHAR* const CompanionsHelp = TEXT("qv.Dev.Companions [pet id, 401] [soul ids, 2101 2201 2301]: the hero with its pet and souls on "
											 "the forest stage: their places, a push-apart step, the stage teleport and the souls' automatic extra attacks");

	// Both returns before the equip scope leave the record untouched. The first argument is the
	// pet and the following ones are souls, up to SoulSlotNum; further ones are ignored. Text that
	// is not a number reads as 0.
	void CompanionsCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		FGameData* Record = UClientDataManager::GetGameData();
		FLevelDesc Level;
		if (!Record)
		{
			Report(TEXT("no player record"));
			return;
		}
		if (!FDemoBattle::LoadLevel(TEXT("stage_Forest"), Level, Report))
		{
			return;
		}
		const int32 PetID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 401;
		TArray<int32> SoulIDs;
		for (int32 Index = 1; Index < Args.Num() && SoulIDs.Num() < FEquipInfo::SoulSlotNum; ++Index)
		{
			SoulIDs.Add(FCString::Atoi(*Args[Index]));
		}
		// The default souls step in whenever none was named, so giving only a pet ID still brings
		// three souls.
		if (SoulIDs.IsEmpty())
		{
			SoulIDs = {2101, 2201, 2301};
		}
		// The record is the player's: what the demo equips (and the soul entries it makes) goes back.
		const FScopedCompanionEquip Equip(*Record, PetID, SoulIDs);
		// Declared after the equip scope, the battle is destroyed before it, so the record is put
		// back only once the battle is gone.
		FDemoBattle Battle(RunningWorld, Level, TEXT("CompanionsDemo"), FDemoBattle::MakeRow(101, 1000000000, 1));
		AQVCharacter* Hero =
			Battle.SpawnHero(FVector(-1200.0, 0.0, 100.0), StaticLoadClass(AQVPlayerCharacter::StaticClass(), nullptr, HeroClassPath));
		if (!Hero)
		{
			Report(TEXT("no hero came from the team manager"));
			return;
		}
		// The wait ends when the hero's load is complete or the limit of 120 is reached, whichever
		// comes first.
		Battle.StepUntil([Hero] { return Hero->IsLoad_Completed_; }, 120);
		// Let the companions' own loads finish.
		Battle.StepFrames(30);
		// The slots are read back from the record rather than from the arguments, so a soul that
		// was dropped shows as 0. The line below reads four entries and so needs SoulSlotNum to be
		// at least 4.
		const auto& Souls = Record->EquipInfo_.Equip_SoulIDs;
		Report(FString::Printf(TEXT("equipped pet %d and souls %d %d %d %d; %d companions out"), PetID, Souls[0], Souls[1], Souls[2], Souls[3],
			Companions(Battle.GetTeams()).Num()));
		ReportPlaces(TEXT("spawned"), Hero, Battle.GetTeams(), Report);
		PushApart(Battle, Hero, Report);
		TeleportStage(Battle, Hero, Report);
		SoulsAttack(Battle, Hero, Report);
	}
}
