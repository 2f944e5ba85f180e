// qv.Dev.SkillObject: a skill's montage lands its hits through the skill object.
#include "Ashenwarden/Dev/Skill/SkillObjectDemo.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Dev/Skill/SkillDemoCharacter.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

namespace
{
	using AwSkillDemo::ASkillDemoCharacter;
	using AwSkillDemo::ASkillDemoSpawner;
	using AwSkillDemo::Take;
}

namespace AwSkillObjectDemo
{
	// The level is the second argument here, and the monster's distance is fixed in the code.
	const TCHAR* const SkillObjectHelp =
		TEXT("qv.Dev.SkillObject [skill id, 11] [level, stage_Forest]: a hero plays the skill's montage; its notify lands the hit on a monster through the skill object");

	// Resolves the skill's rows, object class and montage first, then builds a world, plays the
	// montage and reports hits and damage through two callbacks. The early returns all come before
	// the world is created, so they have nothing to undo.
	void SkillObjectCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		const int32 SkillID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 11;
		const FString LevelName = Args.Num() >= 2 ? Args[1] : FString(TEXT("stage_Forest"));
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FSkillRow* Row = Tables ? Tables->SkillTable_Find_BySkillID(SkillID, 1) : nullptr;
		const FSkillDTRow* Looks = Row ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
		// Looks is null for either missing row; Row tells the two cases apart in the message.
		if (!Looks)
		{
			Report(FString::Printf(TEXT("skill %d: %s"), SkillID, Row ? TEXT("its DT_Skills row is missing") : TEXT("no skills-table row")));
			return;
		}
		// An empty path counts as unresolved, like one that fails to load.
		UClass* SkillClass = Looks->SkillObject.IsEmpty() ? nullptr : StaticLoadClass(USkillBase::StaticClass(), nullptr, Looks->SkillObject);
		UAnimMontage* Montage = Looks->SkillMontage.IsEmpty()
			? nullptr
			: Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), Looks->SkillMontage));
		if (!SkillClass || !Montage)
		{
			// The object is tested first, so if both fail only the object's path is named.
			Report(FString::Printf(TEXT("skill %d: %s does not resolve"), SkillID, !SkillClass ? *Looks->SkillObject : *Looks->SkillMontage));
			return;
		}
		FString Text;
		FLevelDesc Level;
		FString Error;
		const FString File = FLevelLoader::IsValidLevelName(LevelName) ? FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName) : FString();
		if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
		{
			Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
			return;
		}
		// A world and timers of its own, and range searches over its own characters.
		UWorld* World = FLevelLoader::SpawnPrivateWorld(RunningWorld, Level, FName(*(FString(TEXT("SkillObject_")) + LevelName)));
		UGameInstance* Instance = World->GetGameInstance();
		IQVCharacterWorld OwnWorld;
		// Declared after OwnWorld and therefore destroyed before it. It stays in force to the end
		// of the function, so it still covers the end of play below.
		FScopedCharacterWorld ScopedWorld(OwnWorld);
		// Held for the class and not for this world, so it is cleared again at the end, whether or
		// not the pool gave characters.
		AQVCharacter::SetClassStaticData(ASkillDemoCharacter::StaticClass(), FCharacterStaticData());
		const float Delta = 1.0f / 64.0f;
		auto Step = [&]() {
			World->Tick(LEVELTICK_All, Delta);
			Instance->GetTimerManager().Tick(Delta);
		};

		FActorSpawnParameters Params;
		ASkillDemoSpawner* Spawner = World->SpawnActor<ASkillDemoSpawner>(nullptr, FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator, Params);
		Step();
		ASkillDemoCharacter* Hero = Spawner ? Take(Spawner, FVector(-1200.0, -300.0, 100.0)) : nullptr;
		// Stands 150 ahead of the hero (-1050 against -1200), inside the default attack range of
		// 180.
		ASkillDemoCharacter* Monster = Spawner ? Take(Spawner, FVector(-1050.0, -300.0, 100.0)) : nullptr;
		if (Hero && Monster)
		{
			// Set before InitCharacter, which copies it into the status; afterwards it would leave
			// the monster at 1000.
			Monster->HP = 600;
			Hero->Info.Level = 1;
			Hero->Info.AwakenLevel = Row->AwakenLevel;
			Hero->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
			Monster->InitCharacter(99, ECharacterCategory::Monster, 103, 1.0f);
			// Waits for both fighters, for at most 64 steps or one second, and goes on even if one
			// is not done.
			for (int32 Frame = 0; Frame < 64 && !(Hero->IsLoad_Completed_ && Monster->IsLoad_Completed_); ++Frame)
			{
				Step();
			}
			// The hero is the skill's outer, and the class is the one the table names, not the
			// base.
			USkillBase* Skill = NewObject<USkillBase>(Hero, SkillClass);
			Skill->SetSkillData(Hero, Row->ID);
			// Two different keys are in play: SetSkillData takes the row's ID, while the maps and
			// SetActiveSkill go by SkillID. Mixing them up would leave SetActiveSkill with nothing
			// to find.
			Hero->Skills.Add(Row->SkillID, Skill);
			Hero->SkillTables_.Add(Row->SkillID, *Row);
			Hero->SkillID_ = Row->SkillID;
			Hero->SetEnemyPresent(Monster);
			// Reached through OnPrev_InstanceAttack on the attacker's side, so it shows the hit's
			// skill data, while the monster's damage event below shows the amount taken and the HP
			// left.
			Hero->OnHit = [Report, World, Monster](FHitParam& Hit, AQVCharacter* Victim) {
				Report(FString::Printf(TEXT("%.2f hit %d: skill %d action %d level %d weight %.2f on %s (team %d)"), World->GetTimeSeconds(),
					Hit.HitUID, Hit.SkillData.SkillID, Hit.SkillData.SkillActionID, Hit.SkillData.SkillLevel, double(Hit.HitData.DamageWeight),
					Victim ? *Victim->GetName() : TEXT("none"), Victim ? Victim->GetTeamID() : 0));
			};
			Monster->OnDamageEvent_.AddLambda([Report, World](AQVCharacter* Hit, QVUnitInt Amount) {
				Report(FString::Printf(TEXT("%.2f %s takes %s, %s left"), World->GetTimeSeconds(), *Hit->GetName(), *Amount.ToString(ENumberViewType::None),
					*Hit->GetCharacterStatus()->GetCurrentHP().ToString()));
			});
			Report(FString::Printf(TEXT("skill %d (row %d, %s): object %s, montage %s (%.2f s)"), Row->SkillID, Row->ID, *Row->DataName.ToString(),
				*SkillClass->GetName(), *Montage->GetName(), double(Montage->GetPlayLength())));
			// Must follow the entry in Skills and precede the montage: the notifies arrive through
			// ApplySkillActive, which drops them while no skill is active.
			Hero->SetActiveSkill(Row->SkillID);
			UAnimInstance* Anim = Hero->GetMesh() ? Hero->GetMesh()->GetAnimInstance<UAnimInstance>() : nullptr;
			const float Length = Anim ? Anim->Montage_Play(Montage) : 0.0f;
			// Each step can fire notifies, so the hit lines appear from inside this loop. It ends
			// with the montage or after 640 steps, ten seconds of world time; a length of 0 skips
			// it.
			for (int32 Frame = 0; Length > 0.0f && Frame < 64 * 10 && Anim->Montage_IsPlaying(Montage); ++Frame)
			{
				Step();
			}
			Report(FString::Printf(TEXT("%.2f montage over; %s has %s of %s"), World->GetTimeSeconds(), *Monster->GetName(),
				*Monster->GetCharacterStatus()->GetCurrentHP().ToString(), *Monster->GetCharacterStatus()->GetMaxHP(false).ToString()));
			// Ends what SetActiveSkill started, while the hero and its world are still in play.
			Skill->StopSkill();
			// The callback holds a raw world pointer, so it is dropped before that world is taken
			// down.
			Hero->OnHit = nullptr;
		}
		else
		{
			Report(TEXT("the pool gave no characters"));
		}
		// Runs on both branches. Play is ended before the world and its instance are marked as
		// garbage, so the actors finish in a world that is still whole.
		AQVCharacter::ClearClassStaticData(ASkillDemoCharacter::StaticClass());
		World->EndPlayOfActors(EEndPlayReason::Quit);
		World->MarkAsGarbage();
		Instance->MarkAsGarbage();
	}
}
