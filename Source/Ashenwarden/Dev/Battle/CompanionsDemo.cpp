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

	FString Place(const AQVCharacter* Character)
	{
		if (!Character)
		{
			return FString(TEXT("none"));
		}
		const FVector At = Character->GetActorLocation();
		return FString::Printf(TEXT("%s %d at (%.0f, %.0f, %.0f)"), *Character->GetClass()->GetName(), Character->GetCharacterID(), At.X, At.Y,
			At.Z);
	}
}

namespace AwCompanionsDemo
{
	const TCHAR* const CompanionsHelp = TEXT("qv.Dev.Companions [pet id, 401] [soul ids, 2101 2201 2301]: the hero with its pet and souls on "
											 "the forest stage: their places, a push-apart step, the stage teleport and the souls' automatic extra attacks");

	void CompanionsCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		FGameData* Record = UClientDataManager::GetGameData();
		if (!Record)
		{
			Report(TEXT("no player record"));
			return;
		}
		const int32 PetID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 401;
		TArray<int32> SoulIDs;
		for (int32 Index = 1; Index < Args.Num() && SoulIDs.Num() < FEquipInfo::SoulSlotNum; ++Index)
		{
			SoulIDs.Add(FCString::Atoi(*Args[Index]));
		}
		if (SoulIDs.IsEmpty())
		{
			SoulIDs = {2101, 2201, 2301};
		}
		FString Text;
		FLevelDesc Level;
		FString Error;
		const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), TEXT("stage_Forest"));
		if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
		{
			Report(FString::Printf(TEXT("no level stage_Forest %s"), *Error));
			return;
		}
		// The record is the player's: what the demo equips (and the soul entries it makes) goes back.
		const FEquipInfo SavedEquip = Record->EquipInfo_;
		const TMap<int32, FSoulInfo> SavedSouls = Record->SoulInfos_;
		Record->EquipInfo_.Equip_PetID = PetID;
		Record->EquipInfo_.Equip_SoulIDs.SetNum(FEquipInfo::SoulSlotNum);
		for (int32 Slot = 0; Slot < FEquipInfo::SoulSlotNum; ++Slot)
		{
			Record->EquipInfo_.Equip_SoulIDs[Slot] = 0;
		}
		for (const int32 SoulID : SoulIDs)
		{
			const int32 Kind = AQVSoulCharacter::KindOfSoulID(SoulID);
			if (Kind >= 1 && Kind <= FEquipInfo::SoulSlotNum)
			{
				Record->EquipInfo_.Equip_SoulIDs[Kind - 1] = SoulID;
			}
		}

		FDemoBattleWorld Demo(RunningWorld, Level, TEXT("CompanionsDemo"), 1.0f / 60.0f);
		UWorld* World = Demo.World;
		FDemoStageServices Stage(101, 1000000000, 1);
		TScopedQVServices<IQVBattleStageServices> StageScope(Stage);
		FDemoHeroServices Battle;
		FScopedMonsterBattleServices BattleScope(Battle);
		Demo.Begin();
		UTeamManager* Teams = Demo.Teams;
		const float Delta = Demo.Delta;
		auto Step = [&Demo]() { Demo.Step(); };
		auto Finish = [&]() {
			Demo.Finish();
			Record->EquipInfo_ = SavedEquip;
			Record->SoulInfos_ = SavedSouls;
		};
		Step();

		UClass* HeroClass = StaticLoadClass(AQVPlayerCharacter::StaticClass(), nullptr, HeroClassPath);
		const FTransform Start(FRotator::ZeroRotator, FVector(-1200.0, 0.0, 100.0), FVector(1.0, 1.0, 1.0));
		AQVCharacter* Hero = HeroClass ? Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f, Start, HeroClass) : nullptr;
		if (!Hero)
		{
			Report(TEXT("no hero came from the team manager"));
			Finish();
			return;
		}
		Teams->SetPlayerCharacter(1, Hero);
		Battle.Hero = Hero;
		for (int32 Frame = 0; Frame < 120 && !Hero->IsLoad_Completed_; ++Frame)
		{
			Step();
		}
		auto Companions = [&]() {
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
		};
		auto ReportPlaces = [&](const TCHAR* When) {
			Report(FString::Printf(TEXT("%s: hero %s"), When, *Place(Hero)));
			for (const AQVCharacter* Companion : Companions())
			{
				const double Apart = FVector::Dist2D(Companion->GetActorLocation(), Hero->GetActorLocation());
				Report(FString::Printf(TEXT("  %s %s, %.0f from the hero"),
					Companion->GetCharacterCategory() == ECharacterCategory::Pet ? TEXT("pet ") : TEXT("soul"), *Place(Companion), Apart));
			}
		};
		// Let the companions' own loads finish.
		for (int32 Frame = 0; Frame < 30; ++Frame)
		{
			Step();
		}
		Report(FString::Printf(TEXT("equipped pet %d and souls %d %d %d %d; %d companions out"), PetID, Record->EquipInfo_.Equip_SoulIDs[0],
			Record->EquipInfo_.Equip_SoulIDs[1], Record->EquipInfo_.Equip_SoulIDs[2], Record->EquipInfo_.Equip_SoulIDs[3], Companions().Num()));
		ReportPlaces(TEXT("spawned"));

		// The push-apart rule: the souls stacked on each other or on the hero move apart.
		int32 Offset = 0;
		for (AQVCharacter* Companion : Companions())
		{
			Companion->SetActorLocation(Hero->GetActorLocation() + FVector(5.0, 4.0 * double(Offset++), 0.0));
		}
		ReportPlaces(TEXT("stacked on the hero"));
		for (int32 Frame = 0; Frame < 10; ++Frame)
		{
			Teams->Souls_Push_Tick(Delta);
		}
		ReportPlaces(TEXT("after 10 push steps"));

		// The stage teleport: the hero to the start "Next" (a world of its own has no game mode to
		// find starts, so the demo places it), the companions around the start and then around the
		// hero's feet on the floor's navigation.
		const AActor* Next = nullptr;
		for (TActorIterator<APlayerStart> It(World); It; ++It)
		{
			Next = It->PlayerStartTag == FName(TEXT("Next")) ? *It : Next;
		}
		const FTransform NextTransform = Next ? FTransform(Next->GetActorRotation(), Next->GetActorLocation(), FVector(1.0, 1.0, 1.0))
											  : FTransform(FRotator::ZeroRotator, FVector(1200.0, 0.0, 100.0), FVector(1.0, 1.0, 1.0));
		Hero->SetActorLocationAndRotation(NextTransform.GetLocation() + FVector(0.0, 0.0, Hero->GetActorLocation().Z - 100.0),
			NextTransform.Rotator(), false, nullptr, ETeleportType::TeleportPhysics);
		Teams->Pet_TeleportStage(NextTransform);
		Teams->Soul_TeleportStage(NextTransform);
		ReportPlaces(TEXT("hero at Next, companions teleported around the start"));
		AQVPlayerCharacter* Player = Cast<AQVPlayerCharacter>(Hero);
		const FTransform Feet(Hero->GetActorRotation(), Player ? Player->GetNavAgentLocation() : Hero->GetActorLocation());
		Teams->Pet_TeleportStage(Feet);
		Teams->Soul_TeleportStage(Feet);
		ReportPlaces(TEXT("companions teleported around the hero's feet"));

		// The souls' automatic extra attacks on a monster beside them.
		AQVCharacter* Monster = Teams->CreateCharacter(99, ECharacterCategory::Monster, 101, 1.0f,
			FTransform(FRotator::ZeroRotator, Hero->GetActorLocation() + FVector(-150.0, 0.0, 0.0), FVector(1.0, 1.0, 1.0)),
			AQVMonsterCharacter::StaticClass());
		if (!Monster)
		{
			Report(TEXT("no monster came from the team manager"));
			Finish();
			return;
		}
		int32 Hits = 0;
		QVUnitInt Taken;
		Monster->OnDamageEvent_.AddLambda([&Hits, &Taken](AQVCharacter*, QVUnitInt Amount) {
			++Hits;
			Taken += Amount;
		});
		// The souls take the monster as their target (what their tree does when it finds an enemy);
		// the extra attacks' hits land on the target's team within the skill's shape.
		TMap<const AQVCharacter*, int32> Before;
		for (AQVCharacter* Companion : Companions())
		{
			if (AQVSoulCharacter* Soul = Cast<AQVSoulCharacter>(Companion))
			{
				Soul->SetEnemyPresent(Monster);
				Soul->SetSkillTarget(Monster);
				Before.Add(Soul, Soul->GetAutoAttackCount());
			}
		}
		const int32 Seconds = 8;
		for (int32 Frame = 0; Frame < Seconds * 60; ++Frame)
		{
			Step();
		}
		for (const AQVCharacter* Companion : Companions())
		{
			if (const AQVSoulCharacter* Soul = Cast<AQVSoulCharacter>(Companion))
			{
				Report(FString::Printf(TEXT("soul %d (slot %d, skills %d, automatic %d): %d automatic extra attacks in %d s"), Soul->GetCharacterID(),
					Soul->GetKind(), Soul->SkillObjects_.Num(),
					Soul->PassiveSkills_.Contains(EBSkillStat::AutoAdditionalAttack) ? Soul->PassiveSkills_[EBSkillStat::AutoAdditionalAttack].SkillTables.Num() : 0,
					Soul->GetAutoAttackCount() - Before.FindRef(Soul), Seconds));
			}
		}
		Report(FString::Printf(TEXT("monster %s took %d hits for %s, %s"), *Place(Monster), Hits, *Taken.ToString(ENumberViewType::None),
			Monster->IsDead() ? TEXT("dead") : TEXT("standing")));
		Finish();
	}
}
