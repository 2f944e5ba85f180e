/*
 * Plays a shadow character against a monster in a demo world apart from the running game, and
 * prints what it does. Everything happens within one call: the world is advanced step by step
 * here, so the command returns when the whole span has been simulated. The stage and battle
 * services are installed before the world begins; then come the hero, the shadow, the wait for
 * their assets and the monster, and last the loop that watches the shadow's active flag.
 */
#include "Ashenwarden/Dev/Character/QVSPCharacterDemo.h"

#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVSPCharacter.h"
#include "Ashenwarden/Character/SPStatusComponent.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

namespace
{
	const TCHAR* HeroClassPath = TEXT("/Game/Tavik/Character/BP_Player.BP_Player_C");
	// The sample's shadow (character 3): the hero's looks and basic attack, half the hero's powers.
	constexpr int32 ShadowCharacterID = 3;

}

namespace AwShadowDemo
{
	const TCHAR* const ShadowHelp = TEXT("qv.Dev.Shadow [seconds, 25]: the hero's shadow on the forest stage shows up at the hero, attacks a "
										 "monster once and vanishes for ten seconds; each appearance and each vanishing is printed");

	void ShadowCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		// Text that is not a number reads as 0 and is raised to 1. The default of 25 makes 1500
		// steps in the loop below.
		const int32 Seconds = Args.Num() >= 1 ? FMath::Clamp(FCString::Atoi(*Args[0]), 1, 600) : 25;
		FString Text;
		FLevelDesc Level;
		FString Error;
		const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), TEXT("stage_Forest"));
		// Each part needs the one before it, and only Parse is given Error, so a missing file is
		// reported without a detail.
		if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
		{
			Report(FString::Printf(TEXT("no level stage_Forest %s"), *Error));
			return;
		}
		// The step of 1/60 s belongs with the sixty steps per second counted in the loop below;
		// change both together.
		FDemoBattleWorld Demo(RunningWorld, Level, TEXT("ShadowDemo"), 1.0f / 60.0f);
		UWorld* World = Demo.World;
		FDemoStageServices Stage(101, 1000000000, 1);
		// The scope is declared after the services it installs, here and for the battle below, so
		// it is destroyed first and never outlives them.
		TScopedQVServices<IQVBattleStageServices> StageScope(Stage);
		FDemoHeroServices Battle;
		FScopedMonsterBattleServices BattleScope(Battle);
		Demo.Begin();
		UTeamManager* Teams = Demo.Teams;
		auto Step = [&Demo]() { Demo.Step(); };
		auto Finish = [&]() {
			Demo.Finish();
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
		// Both the team and the battle services know the hero before the shadow is made, so that
		// its set-up can find the hero.
		Battle.Hero = Hero;
		const FTransform Aside(FRotator::ZeroRotator, FVector(-1200.0, 400.0, 100.0), FVector(1.0, 1.0, 1.0));
		AQVSPCharacter* Shadow = Cast<AQVSPCharacter>(
			Teams->CreateCharacter(1, ECharacterCategory::ShadowPlayer, ShadowCharacterID, 1.0f, Aside, AQVSPCharacter::StaticClass()));
		if (!Shadow)
		{
			Report(TEXT("no shadow came from the team manager"));
			Finish();
			return;
		}
		// Waits at most 120 steps, two simulated seconds, and goes on even if something is still
		// loading.
		for (int32 Frame = 0; Frame < 120 && !(Hero->IsLoad_Completed_ && Shadow->IsLoad_Completed_); ++Frame)
		{
			Step();
		}
		const USPStatusComponent* Status = Cast<USPStatusComponent>(Shadow->GetCharacterStatus());
		Report(FString::Printf(TEXT("shadow of %s: category %s, damage immune %s, attack power %s (hero %s), skill level of 11: %d"),
			*Hero->GetName(), *EnumToString(Shadow->GetCharacterCategory()),
			(uint8(Shadow->SpecialStateBitFlag_) & uint8(ECharSpecialStateBit::CSS_DamageImmune)) ? TEXT("yes") : TEXT("no"),
			Status ? *Status->GetAttackPower().ToString(ENumberViewType::None) : TEXT("-"),
			*Hero->GetCharacterStatus()->GetAttackPower().ToString(ENumberViewType::None), Shadow->GetSkillLevel(11)));

		AQVCharacter* Monster = Teams->CreateCharacter(99, ECharacterCategory::Monster, 101, 1.0f,
			FTransform(FRotator::ZeroRotator, Hero->GetActorLocation() + FVector(150.0, 0.0, 0.0), FVector(1.0, 1.0, 1.0)),
			AQVMonsterCharacter::StaticClass());
		if (!Monster)
		{
			Report(TEXT("no monster came from the team manager"));
			Finish();
			return;
		}
		// The enemy the shadow attacks (what a battle's target search gives it).
		Shadow->SetEnemyPresent(Monster);
		int32 Hits = 0;
		int32 HitsWhileOut = 0;
		// The counters are captured by reference, which holds because the world is stepped only
		// while this function runs.
		Monster->OnDamageEvent_.AddLambda([&Hits, &HitsWhileOut, Shadow](AQVCharacter*, QVUnitInt) {
			++Hits;
			HitsWhileOut += Shadow->bCharacter_Active ? 1 : 0;
		});

		// A shadow already out at this point gets no line of its own; only changes from here on
		// are printed.
		bool bWasActive = Shadow->bCharacter_Active;
		for (int32 Frame = 0; Frame < Seconds * 60; ++Frame)
		{
			Step();
			if (Shadow->bCharacter_Active != bWasActive)
			{
				bWasActive = Shadow->bCharacter_Active;
				const FVector At = Shadow->GetActorLocation();
				if (bWasActive)
				{
					Report(FString::Printf(TEXT("%6.2f s: shows up at (%.0f, %.0f) beside the hero (%.0f cm away) and attacks, state %s"),
						World->GetTimeSeconds(), At.X, At.Y, FVector::Dist2D(At, Hero->GetActorLocation()), *EnumToString(Shadow->GetState())));
				}
				else
				{
					Report(FString::Printf(TEXT("%6.2f s: attack over, vanishes (hidden %s, collision %s); back from %.2f s"), World->GetTimeSeconds(),
						Shadow->IsHidden() ? TEXT("yes") : TEXT("no"), Shadow->GetActorEnableCollision() ? TEXT("on") : TEXT("off"),
						Shadow->Character_ActiveTime_));
				}
			}
		}
		// The count is the shadow's own, so it can exceed the appearances printed above. Hits
		// beyond those made while it was out came when it was inactive.
		Report(FString::Printf(TEXT("%d appearances in %d s; the monster took %d hits, %d of them while the shadow was out; the shadow's tick %s"),
			Shadow->GetAppearCount(), Seconds, Hits, HitsWhileOut, Shadow->IsActorTickEnabled() ? TEXT("still on") : TEXT("off")));
		Finish();
	}
}
