/*
 * Spawns a character and an opponent in the running world, then follows the character's loading
 * through two timers. A repeating timer reports each load flag once as it rises and, on
 * completion, lists the skills and tries one of them. A single timer stops the polling and removes
 * both characters. The command returns at once; the state lives in a shared FLoadWatch that the
 * timer callbacks keep alive.
 */
#include "Ashenwarden/Dev/Character/QVCharacterAssetsDemo.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"

const TCHAR* const AwCharacterAssetsDemo::CharAssetsHelp =
	TEXT("Hands out a character of the table id of the first value (an opponent of the second, the hero by default, stands in reach), "
		 "prints its loads as they complete and the skills it would choose");

namespace
{
	// Polls one character's loads every frame and reports each as it arrives.
	struct FLoadWatch
	{
		// Weak, so the watch does not keep the characters alive and a destroyed one reads as null.
		TWeakObjectPtr<AQVCharacter> Character;
		TWeakObjectPtr<AQVCharacter> Opponent;
		double RequestTime = 0.0;
		// One bit per load flag, in the order of the Flags array; six of the eight bits are used.
		uint8 Reported = 0;
		bool bSkillsReported = false;
		FTimerHandle Poll;
		FTimerHandle End;
	};

	// Does by hand what a pool would do: PoolBeginPlay comes before InitCharacter, and the removal
	// later mirrors it with PoolEndPlay. Team 1 becomes a player, any other team a monster.
	// Returns null if the spawn fails.
	AQVCharacter* HandOut(UWorld* World, int32 CharacterID, int32 TeamID, const FVector& Location)
	{
		const FRotator Rotation = FRotator::ZeroRotator;
		AQVCharacter* Character = World->SpawnActor<AQVCharacter>(AQVCharacter::StaticClass(), Location, Rotation);
		if (Character)
		{
			Character->PoolBeginPlay();
			Character->InitCharacter(TeamID, TeamID == 1 ? ECharacterCategory::Player : ECharacterCategory::Monster, CharacterID, 1.0f);
		}
		return Character;
	}

	void ReportSkills(AQVCharacter& Character, AQVCharacter* Opponent, double Now, const TFunction<void(const FString&)>& Report)
	{
		Report(FString::Printf(TEXT("%.3f s attack montage %.3f s (%.3f per second), %d skill(s), largest range %.0f"), Now,
			double(Character.DefaultAttackLength_), double(Character.DefaultAttackDPS_), Character.SkillTables_.Num(),
			double(Character.GetMax_SkillRange())));
		// The enemy is set before the targets are searched, so that the opponent can be found by
		// the skills aimed at one.
		Character.SetEnemyPresent(Opponent);
		Character.InitNextSkillTime(0.0f);
		// Zero means that no skill has been picked; the first one with a target is kept and later
		// ones do not replace it.
		int32 Forced = 0;
		for (const auto& Skill : Character.SkillTables_)
		{
			const AQVCharacter* Target = Character.FindSkillTarget(Skill.Key, true, true);
			UAnimMontage* const* Montage = Character.SkillAnimMontages_.Find(Skill.Key);
			Report(FString::Printf(TEXT("  skill %d (%s, %s): cool time %.2f s, range %.0f, montage %s, target %s"), Skill.Key,
				*StaticEnum<ESkillTarget>()->GetNameStringByValue(int64(Skill.Value.SkillTarget)),
				*StaticEnum<ESkillActionType>()->GetNameStringByValue(int64(Skill.Value.SkillActionType)), double(Skill.Value.CoolTime),
				double(Skill.Value.Range), Montage && *Montage ? *(*Montage)->GetName() : TEXT("none"),
				Target ? *FString::Printf(TEXT("character %d"), Target->CharacterID_) : TEXT("none")));
			if (Forced == 0 && Target)
			{
				Forced = Skill.Key;
			}
		}
		if (Forced != 0)
		{
			// The skill goes through the forced queue, so the report shows a real use and the cool
			// time that follows from it.
			Character.AddForceSkillList(Forced);
			const bool bUsed = Character.TryForceSkillQueue();
			Report(FString::Printf(TEXT("  forced skill %d %s; ready again at %.3f s (gauge %.2f, %d s left)"), Forced,
				bUsed ? TEXT("used") : TEXT("could not be used"), double(Character.NextSkillTime_.FindRef(Forced)),
				double(Character.GetSkillCoolTimeGauge(Forced)), Character.GetSkillCoolTimeCount(Forced)));
		}
	}
}

void AwCharacterAssetsDemo::CharAssetsCommand(const TArray<FString>& Args, TFunction<void(const FString&)> Report)
{
	FEngineLoop* Loop = FEngineLoop::Get();
	UWorld* World = Loop ? Loop->GetWorld() : nullptr;
	// Without arguments the help is printed, but a missing world is reported first.
	if (!World || Args.IsEmpty())
	{
		Report(World ? FString(CharAssetsHelp) : FString(TEXT("no world")));
		return;
	}
	const int32 CharacterID = FCString::Atoi(*Args[0]);
	const int32 OpponentID = Args.Num() >= 2 ? FCString::Atoi(*Args[1]) : 1;
	TSharedPtr<FLoadWatch> Watch = MakeShared<FLoadWatch>();
	// Taken before the hand-out, so the times reported later count from the request.
	Watch->RequestTime = World->GetTimeSeconds();
	// The opponent stands 150 units from the character and is there before it starts loading. It
	// may be null, and the reports then run without an enemy.
	Watch->Opponent = HandOut(World, OpponentID, 1, FVector(150.0, 0.0, 100.0));
	AQVCharacter* Character = HandOut(World, CharacterID, 99, FVector(0.0, 0.0, 100.0));
	Watch->Character = Character;
	if (!Character)
	{
		Report(TEXT("the character could not be spawned"));
		return;
	}
	Report(FString::Printf(TEXT("character %d requested its assets (opponent %d)"), CharacterID, OpponentID));
	FTimerManager& Timers = World->GetTimerManager();
	// The callback captures by value because the command has returned long before it runs.
	Timers.SetTimer(Watch->Poll, [Watch, Report]() {
		AQVCharacter* C = Watch->Character.Get();
		const UWorld* W = C ? C->GetWorld() : nullptr;
		if (!W)
		{
			return;
		}
		const double Now = W->GetTimeSeconds() - Watch->RequestTime;
		// Flags and Names run in parallel: an entry added to one needs its partner in the other, a
		// higher loop bound and a free bit in Reported.
		const bool Flags[] = {C->IsLoad_SkeletalMesh, C->IsLoad_AnimInstance, C->IsLoad_AIController, C->IsLoad_AnimMontage,
			C->IsLoad_SkillMontage, C->IsLoad_Completed_};
		const TCHAR* Names[] = {TEXT("skeletal mesh"), TEXT("anim instance"), TEXT("AI controller"), TEXT("montages"),
			TEXT("skill montages"), TEXT("load complete (AI running)")};
		for (int32 I = 0; I < 6; ++I)
		{
			// With the mesh and the AI controller reported, Reported is 1 + 4 = 5, so index 2
			// (mask 4) is skipped while index 1 (mask 2) can still report.
			if (Flags[I] && !(Watch->Reported & (1 << I)))
			{
				Watch->Reported |= uint8(1 << I);
				const USkeletalMesh* Mesh = C->GetMesh() ? C->GetMesh()->GetSkeletalMeshAsset() : nullptr;
				Report(FString::Printf(TEXT("%.3f s %s%s"), Now, Names[I],
					I == 0 ? *FString::Printf(TEXT(": %s"), Mesh ? *Mesh->GetName() : TEXT("none")) : TEXT("")));
			}
		}
		if (C->IsLoad_Completed_ && !Watch->bSkillsReported)
		{
			// Set before the report, so the skill is forced once and not on each later poll.
			Watch->bSkillsReported = true;
			ReportSkills(*C, Watch->Opponent.Get(), Now, Report);
		}
	}, 1.0f / 60.0f, true);
	// The demo's characters go back after three seconds.
	Timers.SetTimer(Watch->End, [Watch, Report]() {
		for (const TWeakObjectPtr<AQVCharacter>& Each : {Watch->Character, Watch->Opponent})
		{
			if (AQVCharacter* C = Each.Get())
			{
				if (UWorld* W = C->GetWorld())
				{
					// The polling stops before the character is destroyed. The second pass clears
					// the same handle again, which does nothing, and covers the case where the
					// first character is already gone.
					W->GetTimerManager().ClearTimer(Watch->Poll);
				}
				C->PoolEndPlay();
				C->Destroy();
			}
		}
		Report(TEXT("the characters went back"));
	}, 3.0f, false);
}
