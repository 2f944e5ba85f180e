/*
 * Builds a throwaway world from a level file, stands a hero among a ring of monsters and runs
 * range hits of several shapes through the combat utilities. Each case first searches a shape and
 * then applies a hit with the same shape, so one printed line sets what was found beside what was
 * struck. The demo's own character world answers which characters belong to a team, and the combat
 * code reaches it through a scope that lasts for the whole command. The class's static data and
 * that scope are in place before the first character is placed. Damage adds up over the cases, and
 * the health left is printed after the last one.
 */
#include "Ashenwarden/Dev/Battle/CombatCoreDemo.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Ashenwarden/Character/QVDebugDraw.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/DebugDraw.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/World.h"

namespace
{
	class UHitRangeDemoStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UHitRangeDemoStatus, UCharacterStatusComponent)

	public:
		// UpdateStat runs this, so every stat update sets the same fixed numbers again and ends
		// with a health reset. The reset stands last because the maximum has to be set before it.
		void Setup(IQVCharacterHost* Host)
		{
			OwnerCharacter_ = Host;
			MaxHP_ = FBigInteger(int64(100000));
			AttackRange_ = 300.0f;
			// Equal lower and upper factors leave no spread between them, so the health figures of
			// two runs can be compared.
			SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, 1.0);
			SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, 1.0);
			SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(100));
			ResetCurrentHP();
		}
	};

	class AHitRangeDemoCharacter : public AQVCharacter
	{
		AW_CLASS(AHitRangeDemoCharacter, AQVCharacter)

	public:
		// The one status object is held through two pointers: Status with its demo type, so that
		// UpdateStat can call Setup, and CharacterStatus for the base class. The base's own
		// initialisation goes first.
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Status = CreateDefaultSubobject<UHitRangeDemoStatus>(TEXT("HitRangeDemoStatus"));
			CharacterStatus = Status;
		}
		void UpdateStat() override { Status->Setup(this); }
		// Nothing is loaded here. The flag is raised at once, and IsLoadAsyncLoad likewise answers
		// true from the start, so the demo character has no load to wait for.
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		UHitRangeDemoStatus* Status = nullptr;
	};

	// The demo's teams are the characters it placed.
	class FDemoCharacterWorld final : public IQVCharacterWorld
	{
	public:
		// Out is emptied first, so a caller's earlier content does not mix with the answer. The
		// world argument is ignored: membership comes from Placed alone, and a character that was
		// not added there belongs to no team here.
		void GetTeamCharacters(UWorld*, int32 TeamID, TArray<AQVCharacter*>& Out) override
		{
			Out.Reset();
			for (AQVCharacter* Character : Placed)
			{
				if (Character && Character->GetTeamID() == TeamID)
				{
					Out.Add(Character);
				}
			}
		}
		TArray<AQVCharacter*> Placed;
	};

	FString Names(const TArray<AQVCharacter*>& Characters)
	{
		FString Out;
		for (const AQVCharacter* Character : Characters)
		{
			Out += Out.IsEmpty() ? FString() : FString(TEXT(", "));
			Out += Character ? Character->GetName() : FString(TEXT("null"));
		}
		return Out.IsEmpty() ? FString(TEXT("nobody")) : Out;
	}

	// None falls to the default, which is why the case without a shape is printed as a single
	// target.
	const TCHAR* ShapeName(EHitCollisionShape Shape)
	{
		switch (Shape)
		{
		case EHitCollisionShape::Box: return TEXT("box");
		case EHitCollisionShape::Sphere: return TEXT("sphere");
		case EHitCollisionShape::Capsule: return TEXT("capsule");
		case EHitCollisionShape::Sector: return TEXT("sector");
		default: return TEXT("single target");
		}
	}
}

namespace AwCombatCoreDemo
{
	const TCHAR* const HitRangeHelp =
		TEXT("qv.Dev.HitRange [level]: range hits of every shape from a hero on the forest stage onto a ring of monsters; prints the targets");

	void HitRangeCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		// The new objects hang under the running game instance if there is one, otherwise under
		// the running world, which may be null.
		UObject* Outer = RunningWorld && RunningWorld->GetGameInstance() ? static_cast<UObject*>(RunningWorld->GetGameInstance())
																	   : static_cast<UObject*>(RunningWorld);
		const FString LevelName = Args.Num() >= 1 ? Args[0] : FString(TEXT("stage_Forest"));
		FString Text;
		FLevelDesc Level;
		FString Error;
		// The name is checked before a path is built from it. A bad name leaves File empty and
		// ends in the same report as a missing file; Error has text only when the parse itself
		// failed. Nothing has been created yet at that return, so there is nothing to undo.
		const FString File = FLevelLoader::IsValidLevelName(LevelName) ? FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName) : FString();
		if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
		{
			Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
			return;
		}
		UGameInstance* Instance = NewObject<UGameInstance>(Outer);
		UWorld* World = NewObject<UWorld>(Instance, UWorld::StaticClass(), FName(*(FString(TEXT("HitRange_")) + LevelName)));
		World->SetGameInstance(Instance);
		FLevelLoader::SpawnActors(World, Level);
		World->BeginPlayOfActors();
		AQVCharacter::SetClassStaticData(AHitRangeDemoCharacter::StaticClass(), FCharacterStaticData());
		FDemoCharacterWorld Teams;
		// Teams is declared before its scope and so outlives it. The scope lasts until the
		// function returns, which keeps the character world answering during the teardown too.
		FScopedCharacterWorld TeamsScope(Teams);

		const FVector Centre(-1200.0, -300.0, 100.0);
		// Team 1 becomes a player and any other team a monster. Only a character that did spawn
		// enters Placed, and that entry is what makes it visible to the team lookup and to the
		// cleanup at the end.
		auto Place = [&](int32 Team, const FVector& Offset, const TCHAR* Name) {
			FActorSpawnParameters Params;
			Params.Name = FName(Name);
			AHitRangeDemoCharacter* Character = World->SpawnActor<AHitRangeDemoCharacter>(nullptr, Centre + Offset, FRotator::ZeroRotator, Params);
			if (Character)
			{
				Character->PoolBeginPlay();
				Character->InitCharacter(Team, Team == 1 ? ECharacterCategory::Player : ECharacterCategory::Monster, Team == 1 ? 1 : 103, 1.0f);
				Teams.Placed.Add(Character);
			}
			return Character;
		};
		AHitRangeDemoCharacter* Hero = Place(1, FVector::ZeroVector, TEXT("Hero"));
		const struct
		{
			FVector Offset;
			const TCHAR* Name;
		} Ring[] = {{FVector(150.0, 0.0, 0.0), TEXT("WolfAhead")}, {FVector(250.0, 120.0, 0.0), TEXT("WolfRight")},
			{FVector(0.0, -200.0, 0.0), TEXT("WolfLeft")}, {FVector(-180.0, 0.0, 0.0), TEXT("WolfBehind")},
			{FVector(600.0, 0.0, 0.0), TEXT("WolfFar")}};
		for (const auto& Each : Ring)
		{
			Place(99, Each.Offset, Each.Name);
		}
		// Eight frames of 1/64 s give the characters 0.125 s of world time before the first
		// search.
		for (int32 Frame = 0; Frame < 8; ++Frame)
		{
			World->Tick(LEVELTICK_All, 1.0f / 64.0f);
		}
		if (!Hero)
		{
			Report(TEXT("no hero"));
		}
		else
		{
			Report(FString::Printf(TEXT("%s (team 1) at (%.0f, %.0f) facing +X; 5 monsters of team 99 around it"), *Hero->GetName(), Centre.X, Centre.Y));
			struct FCase
			{
				EHitCollisionShape Shape;
				float Radius;
				float Angle;
				FVector Extent;
				FVector Location;
				FVector Sweep;
			};
			// Between centres alone, the ring stands 150 (WolfAhead), 277 (WolfRight), 200
			// (WolfLeft), 180 (WolfBehind) and 600 (WolfFar) from the hero. The 220 sphere thus
			// leaves out WolfRight and WolfFar. WolfRight is about 26 degrees off the facing, so
			// the 320 sector can take it while WolfLeft, at 90 degrees, falls outside. The swept
			// sphere is the case whose path reaches WolfFar.
			const FCase Cases[] = {
				{EHitCollisionShape::Sphere, 220.0f, 90.0f, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector},
				{EHitCollisionShape::Sector, 320.0f, 90.0f, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector},
				{EHitCollisionShape::Box, 10.0f, 90.0f, FVector(150.0, 60.0, 100.0), FVector(150.0, 0.0, 0.0), FVector::ZeroVector},
				{EHitCollisionShape::Sphere, 60.0f, 90.0f, FVector::ZeroVector, FVector::ZeroVector, FVector(600.0, 0.0, 0.0)},
				{EHitCollisionShape::None, 400.0f, 90.0f, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector},
			};
			for (const FCase& Case : Cases)
			{
				FHitCollision Shape;
				Shape.ShapeType = Case.Shape;
				Shape.Radius = Case.Radius;
				Shape.Angle = Case.Angle;
				Shape.BoxHalfExtent = Case.Extent;
				Shape.Location = Case.Location;
				Shape.SweepOffset = Case.Sweep;
				TArray<AQVCharacter*> Found;
				// The hero's rotation and location form the shape's base transform, so a case's
				// Location and Sweep are written relative to the hero.
				UQVCombatUtil::GetRangeInCharacters(World, Shape, 99, FTransform(Hero->GetActorRotation(), Hero->GetActorLocation()), Hero, Found);
				UQVDebugDraw::DebugDraw(Hero, Shape, FColor(255, 0, 0));
				FHitParam Hit;
				Hit.HitUID = FHitParam::CreateUID();
				Hit.AttackerStatus.SetStatus(Hero);
				FImpulseData Impulse;
				Impulse.UseImpulse = true;
				Impulse.ImpulseDir = EImpulseDirection::Radial;
				// The counter tells whether this case landed at all. Without the comparison, a
				// case that hit nobody could print the names a former case left in
				// LastRangeHitTargets.
				const int64 HitsBefore = UQVCombatUtil::GetCombatCounters().RangeHits;
				UQVCombatUtil::Apply_HitRange(Hero, Hero, Hit, Shape, Impulse);
				const bool bLanded = UQVCombatUtil::GetCombatCounters().RangeHits > HitsBefore;
				const FString LandedOn = bLanded ? FString::Join(UQVCombatUtil::GetCombatCounters().LastRangeHitTargets, TEXT(", ")) : FString(TEXT("nobody"));
				Report(FString::Printf(TEXT("%s%s r=%.0f: search finds %s; the hit lands on %s, the last at (%.0f, %.0f) pushed (%.0f, %.0f, %.0f)"),
					ShapeName(Case.Shape), Case.Sweep.IsZero() ? TEXT("") : TEXT(" swept 600"), Case.Radius, *Names(Found), *LandedOn,
					Hit.Location.X - Centre.X, Hit.Location.Y - Centre.Y, Hit.ImpulsVector.X, Hit.ImpulsVector.Y, Hit.ImpulsVector.Z));
			}
			TArray<AQVCharacter*> Targets;
			FHitCollision Area;
			Area.ShapeType = EHitCollisionShape::Sphere;
			Area.Radius = 150.0f;
			AQVCharacter* Best = UQVCombatUtil::GetBestHitTarget(Area, true, Hero, nullptr, Targets, 8);
			Report(FString::Printf(TEXT("best aim of a 150 sphere turned in 8 steps: %s"), Best ? *Best->GetName() : TEXT("nobody")));
			for (AQVCharacter* Character : Teams.Placed)
			{
				if (Character && Character != Hero)
				{
					Report(FString::Printf(TEXT("%s: %s health left"), *Character->GetName(), *Character->GetCharacterStatus()->GetCurrentHP().ToString()));
				}
			}
		}
		// The characters go before their world ends. The static data was set on the class rather
		// than on this world, so it has to be cleared separately or it would remain after the
		// command.
		for (AQVCharacter* Character : Teams.Placed)
		{
			if (Character)
			{
				Character->Destroy();
			}
		}
		AQVCharacter::ClearClassStaticData(AHitRangeDemoCharacter::StaticClass());
		World->EndPlayOfActors(EEndPlayReason::Quit);
		World->MarkAsGarbage();
		Instance->MarkAsGarbage();
	}
}
