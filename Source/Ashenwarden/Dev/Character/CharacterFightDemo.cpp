// qv.Dev.Fight: a hero and a monster of the sample content fight to a death on a level of their own
// world, on their attack montages' hit frames, twice on the same pooled actors.
#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Control/Feedback/FloatingFeedback.h"
#include "Ashenwarden/Control/Feedback/FloatingText.h"
#include "Ashenwarden/Dev/Character/CharacterCoreDemo.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Dev/Character/DemoFighterStatus.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Enum.h"

namespace
{
	// A fighter of the demo: stats of its own, the attack montage of its kind from the content, and a
	// range hit at the montage's "HitRange" notify.
	class AFightDemoCharacter : public AQVCharacter
	{
		AW_CLASS(AFightDemoCharacter, AQVCharacter)

	public:
		AFightDemoCharacter() { PrimaryActorTick.bCanEverTick = true; }

		// The new status goes into both Status and the base's CharacterStatus, so the figures
		// UpdateStat writes are the ones GetCharacterStatus hands out. It is assigned after the
		// base call so that nothing done there can replace it.
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Status = CreateDefaultSubobject<UDemoFighterStatus>(TEXT("FightDemoStatus"));
			CharacterStatus = Status;
		}

		UDemoFighterStatus* Status = nullptr;
		// This and the fields below are filled by FightCommand before InitCharacter, because the
		// overrides here read them without checking.
		FString MontagePath;
		int64 HP = 1000;
		int64 Attack = 100;
		float Range = 180.0f;
		TFunction<void(const FString&)> Report;

		// Setup also refills the health, so a reused fighter starts from its full HP. The factors
		// spread the attack power: 120 rolls between 96 and 144, 40 between 32 and 48.
		void UpdateStat() override { Status->Setup(this, HP, Attack, Range, 0.8, 1.2); }
		// The demo brings no skills, so the flag is raised without loading anything.
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		// Registers the montage as Attack01 and derives the attack's timing from it. Without a
		// montage or mesh it reports and leaves both unset, and the fight goes on without that
		// attack.
		void OnAssetLoadComplete() override
		{
			Super::OnAssetLoadComplete();
			UAnimMontage* Montage = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), MontagePath));
			USkeletalMeshComponent* MeshComp = GetMesh();
			if (!Montage || !MeshComp)
			{
				Report(FString::Printf(TEXT("%s: no attack montage %s"), *GetName(), *MontagePath));
				return;
			}
			AnimMontages_.Add(ECharacterMontage::Attack01, Montage);
			// The length is in played seconds: a 1.5 s montage at rate 1.5 lasts 1 s and gives 1
			// attack per second, a 2 s one at rate 1 gives 0.5. A rate of zero or less counts as 1
			// s, and a zero length gives 1 per second instead of a division by zero.
			DefaultAttackLength_ = Montage->RateScale > 0.0f ? Montage->CalculateSequenceLength() / Montage->RateScale : 1.0f;
			DefaultAttackDPS_ = DefaultAttackLength_ > 1e-8f ? 1.0f / DefaultAttackLength_ : 1.0f;
			// An instance the mesh already has is kept; a plain one is made only where there is
			// none.
			UAnimInstance* Anim = MeshComp->GetAnimInstance<UAnimInstance>();
			if (!Anim)
			{
				Anim = NewObject<UAnimInstance>(MeshComp);
				MeshComp->SetAnimInstanceObject(Anim);
				Anim->InitializeAnimation(MeshComp, MeshComp);
			}
		}
		void OnStateChanged(ECharState Old, ECharState New) override
		{
			Report(FString::Printf(TEXT("%.2f %s: %s -> %s"), GetWorld()->GetTimeSeconds(), *GetName(),
				*StaticEnum<ECharState>()->GetNameStringByValue(int64(Old)), *StaticEnum<ECharState>()->GetNameStringByValue(int64(New))));
		}
	};

	// Owns the pool that both fighters come from; they share one class and differ only in the
	// values FightCommand gives them.
	class AFightDemoSpawner : public AActor
	{
		AW_CLASS(AFightDemoSpawner, AActor)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Pool = CreateDefaultSubobject<UCharacterPool>(FName(TEXT("CharacterPooler")));
			Pool->TemplateClass = AFightDemoCharacter::StaticClass();
			// Two places cover one hero and one monster, so a later round can reuse them once both
			// are back.
			Pool->PoolSize = 2;
		}
		UCharacterPool* Pool = nullptr;
	};

	AFightDemoCharacter* Take(AFightDemoSpawner* Spawner, const FVector& Location)
	{
		return Cast<AFightDemoCharacter>(UCharacterPool::TakeAt(Spawner, Spawner->Pool, AFightDemoCharacter::StaticClass(), Location));
	}
}

namespace AwCharacterCoreDemo
{
	const TCHAR* const FightHelp = TEXT("qv.Dev.Fight [level] [rounds]: a hero and a monster fight to a death and go back to their pool");

	// The hits' floating texts come from a spawn object of the fight's own world.
	struct FFightTextWorld final : IQVCharacterWorld
	{
		bool SpawnFloatingDamage(AActor* Owner, const FTransform& Transform, const QVUnitInt& Value, const FLinearColor& Color,
			EDamageStatusBits Bits) override
		{
			return Texts && Texts->SpawnFloatingDamage(Owner, Transform, Value, Color, Bits);
		}
		bool SpawnFloatingStatus(AActor* Owner, const FTransform& Transform, const FLinearColor& Color, EDamageStatusBits Bits) override
		{
			return Texts && Texts->SpawnFloatingStatus(Owner, Transform, Color, Bits);
		}
		// While this is null, both methods above answer false and show no text.
		AQVSpawnObject* Texts = nullptr;
	};

	void FightCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		// The running game instance is the preferred owner, then the running world; with neither,
		// the new instance gets a null outer.
		UObject* Outer = RunningWorld && RunningWorld->GetGameInstance() ? static_cast<UObject*>(RunningWorld->GetGameInstance())
																	   : static_cast<UObject*>(RunningWorld);
		const FString LevelName = Args.Num() >= 1 ? Args[0] : FString(TEXT("stage_Forest"));
		// Text that is no number reads as 0 and is raised to 1, and 50 is cut to 10.
		const int32 Rounds = Args.Num() >= 2 ? FMath::Clamp(FCString::Atoi(*Args[1]), 1, 10) : 2;
		FString Text;
		FLevelDesc Level;
		FString Error;
		// The name is checked before it is used to look for a file. A refused name leaves File
		// empty and ends in the same report as a missing level; Error has text only if parsing got
		// as far as failing.
		const FString File = FLevelLoader::IsValidLevelName(LevelName) ? FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName) : FString();
		if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
		{
			Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
			return;
		}
		// A world and timers of its own, so that the fight leaves the running game's clock alone.
		UGameInstance* Instance = NewObject<UGameInstance>(Outer);
		UWorld* World = NewObject<UWorld>(Instance, UWorld::StaticClass(), FName(*(FString(TEXT("Fight_")) + LevelName)));
		World->SetGameInstance(Instance);
		FLevelLoader::SpawnActors(World, Level);
		World->BeginPlayOfActors();
		// This data is kept per class, not per world, so it outlives the fight unless it is
		// cleared at the end.
		AQVCharacter::SetClassStaticData(AFightDemoCharacter::StaticClass(), FCharacterStaticData());

		FActorSpawnParameters Params;
		AFightDemoSpawner* Spawner = World->SpawnActor<AFightDemoSpawner>(nullptr, FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator, Params);
		FFightTextWorld TextWorld;
		TextWorld.Texts = World->SpawnActor<AQVSpawnObject>(FVector(0.0, 0.0, -6000.0), FRotator::ZeroRotator);
		FloatingFeedback::FillSpawnObjectClasses(TextWorld.Texts);
		// TextWorld is declared before this scope and so is destroyed after it; the scope must not
		// outlast the object it refers to.
		FScopedCharacterWorld TextScope(TextWorld);
		// The counters are shared by the whole program, so the count before the fight is
		// subtracted later: 12 before and 40 after means 28 texts.
		const int64 TextsBefore = AFloatingTextBase::GetShownCount(EFloatingTextKind::Normal) + AFloatingTextBase::GetShownCount(EFloatingTextKind::PlayerTeam);
		// A 64th of a second is exact in binary, so 64 steps add up to one second without rounding
		// drift.
		const float Delta = 1.0f / 64.0f;
		// The timers belong to the private instance and are advanced by hand with the same delta
		// as the world, which keeps both clocks together.
		auto Step = [&]() {
			World->Tick(LEVELTICK_All, Delta);
			Instance->GetTimerManager().Tick(Delta);
		};
		Step();
		// A set, so an actor that comes back in a later round is counted once.
		TSet<AFightDemoCharacter*> Actors;
		for (int32 Round = 1; Round <= Rounds; ++Round)
		{
			// The two stand 150 units apart, inside the default range of 180, so neither has to
			// walk first.
			AFightDemoCharacter* Hero = Spawner ? Take(Spawner, FVector(-1200.0, -300.0, 100.0)) : nullptr;
			AFightDemoCharacter* Monster = Spawner ? Take(Spawner, FVector(-1050.0, -300.0, 100.0)) : nullptr;
			if (!Hero || !Monster)
			{
				Report(TEXT("the pool gave no fighters"));
				break;
			}
			Actors.Add(Hero);
			Actors.Add(Monster);
			Hero->Report = Report;
			Monster->Report = Report;
			Hero->MontagePath = TEXT("/Game/Tavik/Character/Hero/AM_Hero_Attack.AM_Hero_Attack");
			Monster->MontagePath = TEXT("/Game/Tavik/Character/ForestWolf/AM_ForestWolf_Attack.AM_ForestWolf_Attack");
			Hero->HP = 1000;
			Hero->Attack = 120;
			Monster->HP = 600;
			Monster->Attack = 40;
			Hero->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
			Monster->InitCharacter(99, ECharacterCategory::Monster, 103, 1.0f);
			Report(FString::Printf(TEXT("round %d: %s (id %d, team 1) against %s (id %d, team 99)"), Round, *Hero->GetName(), Hero->CacheUID_,
				*Monster->GetName(), Monster->CacheUID_));
			for (AFightDemoCharacter* Fighter : {Hero, Monster})
			{
				AFightDemoCharacter* Other = Fighter == Hero ? Monster : Hero;
				// The event belongs to the fighter that was hit, so the other one is named as the
				// attacker.
				Fighter->OnDamageEvent_.AddLambda([Report, World, Fighter, Other](AQVCharacter*, QVUnitInt Amount) {
					Report(FString::Printf(TEXT("%.2f %s hits %s for %s, %s left"), World->GetTimeSeconds(), *Other->GetName(), *Fighter->GetName(),
						*Amount.ToString(ENumberViewType::None), *Fighter->GetCharacterStatus()->GetCurrentHP().ToString()));
				});
			}
			Monster->OnDeathEvent_.AddLambda([Report, World](AQVCharacter* Dead) {
				Report(FString::Printf(TEXT("%.2f %s dies"), World->GetTimeSeconds(), *Dead->GetName()));
			});
			// At most 3840 steps, a simulated minute. The loop ends earlier when the monster is no
			// longer spawned, which is after its death has been played out and not at the killing
			// hit.
			for (int32 Frame = 0; Frame < 64 * 60 && Monster->IsSpawned(); ++Frame)
			{
				// Attacks wait until both have loaded, so neither gets a head start. Enemy and
				// state are then set again before each step.
				if (Hero->IsLoad_Completed_ && Monster->IsLoad_Completed_)
				{
					Hero->SetEnemyPresent(Monster);
					Monster->SetEnemyPresent(Hero);
					Hero->SetStateAttack();
					Monster->SetStateAttack();
				}
				Step();
			}
			Report(FString::Printf(TEXT("%.2f %s %s; %s stands with %s"), World->GetTimeSeconds(), *Monster->GetName(),
				Monster->IsSpawned() ? TEXT("still out") : TEXT("is back in its pool"), *Hero->GetName(),
				*Hero->GetCharacterStatus()->GetCurrentHP().ToString()));
			// The hero survives the round, so it has to be handed back here for the next Take to
			// find it.
			Hero->ReturnToPool();
		}
		Report(FString::Printf(TEXT("%d rounds on %d pooled actors"), Rounds, Actors.Num()));
		const int64 TextsShown =
			AFloatingTextBase::GetShownCount(EFloatingTextKind::Normal) + AFloatingTextBase::GetShownCount(EFloatingTextKind::PlayerTeam) - TextsBefore;
		Report(FString::Printf(TEXT("%lld damage texts shown over the hits"), (long long)TextsShown));
		// Reached after an early break as well, so the class data and the private world are
		// cleaned up on that path too.
		AQVCharacter::ClearClassStaticData(AFightDemoCharacter::StaticClass());
		World->EndPlayOfActors(EEndPlayReason::Quit);
		World->MarkAsGarbage();
		Instance->MarkAsGarbage();
	}
}
