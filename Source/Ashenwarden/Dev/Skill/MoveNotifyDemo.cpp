// qv.Dev.MoveNotify and qv.Dev.RangeGuideActor: a montage's dash and a pooled range guide.
#include "Ashenwarden/Dev/Skill/MoveNotifyDemo.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"
#include "Ashenwarden/Character/Notifies/QVMoveNotifies.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Skill/RangeGuidActor.h"
#include "Ashenwarden/Skill/RangeGuidDrawComponent.h"
#include "Ashenwarden/Dev/Skill/SkillDemoCharacter.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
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
	using AwSkillDemo::ASkillDemoCharacter;
	using AwSkillDemo::ASkillDemoSpawner;

	// Prints to one decimal, so a vector such as (-1200, -300, 100) reads "(-1200.0, -300.0,
	// 100.0)"; smaller movements than that do not show in the report.
	FString Vec(const FVector& V) { return FString::Printf(TEXT("(%.1f, %.1f, %.1f)"), V.X, V.Y, V.Z); }

	// A level of its own world with the level's spawn object, a hero of team 1 and a monster of
	// team 99 straight ahead of it.
	struct FStage
	{
		UGameInstance* Instance = nullptr;
		UWorld* World = nullptr;
		AQVSpawnObject* SpawnObject = nullptr;
		ASkillDemoCharacter* Hero = nullptr;
		ASkillDemoCharacter* Monster = nullptr;
		IQVCharacterWorld OwnWorld;
		// Built from OwnWorld, so OwnWorld has to outlive it. Members are destroyed in reverse
		// order of declaration, which holds this even when Close was not called; keep the two in
		// this order.
		TUniquePtr<FScopedCharacterWorld> ScopedWorld;
		// A power of two, so the float is exact and 64 steps add up to one second of world time.
		// The frame limits below are counted on that.
		static constexpr float Delta = 1.0f / 64.0f;

		// Moves the actors and then the timers by the same delta, so both clocks advance together.
		// Ticking only one of them would let timed work drift away from the animation.
		void Step()
		{
			World->Tick(LEVELTICK_All, Delta);
			Instance->GetTimerManager().Tick(Delta);
		}

		// On false the stage may be half built, with a world but no characters, so the caller has
		// to call Close in either case. The characters are usable only after true.
		bool Open(const FString& LevelName, double MonsterDistance, UWorld* RunningWorld, const TFunction<void(const FString&)>& Report)
		{
			FString Text;
			FLevelDesc Level;
			FString Error;
			// The name is checked before it takes part in a file search. A bad name gives an empty
			// path, which ends in the same report as a missing file; Error then stays empty, since
			// only Parse fills it.
			const FString File = FLevelLoader::IsValidLevelName(LevelName) ? FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName) : FString();
			if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
			{
				Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
				return false;
			}
			World = FLevelLoader::SpawnPrivateWorld(RunningWorld, Level, FName(*(FString(TEXT("Motion_")) + LevelName)));
			Instance = World->GetGameInstance();
			ScopedWorld = MakeUnique<FScopedCharacterWorld>(OwnWorld);
			// Registered for the class and not for this world, so it stays in force beyond the
			// stage until Close clears it.
			AQVCharacter::SetClassStaticData(ASkillDemoCharacter::StaticClass(), FCharacterStaticData());
			// The spawn object and the character pool's owner stand thousands of units below the
			// origin, clear of the fighters at height 100.
			SpawnObject = World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -6000.0), FRotator::ZeroRotator);
			ASkillDemoSpawner* Spawner =
				World->SpawnActor<ASkillDemoSpawner>(ASkillDemoSpawner::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
			Step();
			// The monster differs from the hero only in X: with a distance of 600 it stands at
			// (-600, -300, 100).
			const FVector HeroAt(-1200.0, -300.0, 100.0);
			Hero = Spawner ? AwSkillDemo::Take(Spawner, HeroAt) : nullptr;
			Monster = Spawner ? AwSkillDemo::Take(Spawner, HeroAt + FVector(MonsterDistance, 0.0, 0.0)) : nullptr;
			if (!Hero || !Monster || !SpawnObject)
			{
				Report(TEXT("the pools gave no characters"));
				return false;
			}
			// Level and stats have to be in place before InitCharacter, which reads the
			// character's values. Nothing else is set here, so both fighters keep the defaults of
			// HP 1000 and attack 120.
			Hero->Info.Level = 1;
			Hero->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
			Monster->InitCharacter(99, ECharacterCategory::Monster, 103, 1.0f);
			// Waits at most 64 steps, one second of world time, for the hero's assets. When the
			// time runs out the stage opens all the same, so a true result is no proof that
			// loading completed.
			for (int32 Frame = 0; Frame < 64 && !Hero->IsLoad_Completed_; ++Frame)
			{
				Step();
			}
			// Let both settle on the floor.
			for (int32 Frame = 0; Frame < 8; ++Frame)
			{
				Step();
			}
			Hero->SetEnemyPresent(Monster);
			return true;
		}

		// Works after a full or a failed Open, hence the null checks. Play ends while the scoped
		// character world is still in place, so actors that leave can still reach it; only then is
		// the scope dropped, and the world and its instance are marked as garbage last.
		void Close()
		{
			if (World)
			{
				AQVCharacter::ClearClassStaticData(ASkillDemoCharacter::StaticClass());
				World->EndPlayOfActors(EEndPlayReason::Quit);
			}
			ScopedWorld.reset();
			if (World)
			{
				World->MarkAsGarbage();
			}
			if (Instance)
			{
				Instance->MarkAsGarbage();
			}
		}
	};

	// Joins the sources with ", ", putting the separator in only once there is text before it: two
	// sources give "A, B" and an empty list gives "none".
	FString SourcesOf(const UCharacterMovementComponent* Move)
	{
		FString Out;
		for (const TSharedPtr<FRootMotionSource>& Source : Move->CurrentRootMotion.RootMotionSources)
		{
			Out += Out.IsEmpty() ? TEXT("") : TEXT(", ");
			Out += Source->ToSimpleString();
		}
		return Out.IsEmpty() ? FString(TEXT("none")) : Out;
	}
}

namespace AwMoveNotifyDemo
{
	// The defaults named in the help are written out again in the commands' argument parsing, so a
	// change to one has to be made in both.
	const TCHAR* const MoveNotifyHelp = TEXT("qv.Dev.MoveNotify [skill id, 201] [monster distance, 600] [level, stage_Forest]: a hero plays the "
											 "skill's montage, whose move-to-enemy window dashes it at a monster; prints its path per frame");
	const TCHAR* const RangeGuideActorHelp = TEXT("qv.Dev.RangeGuideActor [shape, Sector] [angle, 90] [radius, 300] [socket, none] [window, 1.2] "
												  "[level, stage_Forest]: a range-guide window on a hero's mesh takes a guide from the pool; "
												  "prints its place, its shape and its return");

	// Finds the montage through the skill tables, lists its dash windows, then plays it on a stage
	// and follows the hero. The tables are consulted first, so a wrong skill id costs no world.
	void MoveNotifyCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		// Arguments go by position, and text that is not a number reads as 0.
		const int32 SkillID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 201;
		const double Distance = Args.Num() >= 2 ? FCString::Atod(*Args[1]) : 600.0;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		// Each lookup runs only if the one before it succeeded, so missing tables, a missing row,
		// an empty path and a failed load all end in the one report below.
		const FSkillRow* Row = Tables ? Tables->SkillTable_Find_BySkillID(SkillID, 1) : nullptr;
		const FSkillDTRow* Looks = Row ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
		UAnimMontage* Montage = Looks && !Looks->SkillMontage.IsEmpty()
			? Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), Looks->SkillMontage))
			: nullptr;
		if (!Montage)
		{
			Report(FString::Printf(TEXT("skill %d: no montage to play"), SkillID));
			return;
		}
		int32 MoveWindows = 0;
		for (const FAnimNotifyEvent& Event : Montage->Notifies)
		{
			// Notifies without a state class, or with a state of another kind, fail the cast and
			// are passed over.
			if (const UANS_MoveToEnemy* Dash = Cast<UANS_MoveToEnemy>(Event.NotifyStateClass.Get()))
			{
				++MoveWindows;
				Report(FString::Printf(TEXT("montage %s: %s window %.2f to %.2f s, %s, search %s, source of %.2f s"), *Montage->GetName(),
					*Event.NotifyName.ToString(), double(Event.GetTriggerTime()), double(Event.GetEndTriggerTime()), *EnumToString(Dash->MoveType_),
					*EnumToString(Dash->SearchType_), double(Dash->Duration_)));
			}
		}
		// Not a reason to stop: the montage still plays, and the closing line shows how far the
		// hero moved without a dash.
		if (MoveWindows == 0)
		{
			Report(FString::Printf(TEXT("montage %s has no move-to-enemy window"), *Montage->GetName()));
		}
		FStage Stage;
		if (!Stage.Open(Args.Num() >= 3 ? Args[2] : FString(TEXT("stage_Forest")), Distance, RunningWorld, Report))
		{
			Stage.Close();
			return;
		}
		ASkillDemoCharacter* Hero = Stage.Hero;
		UCharacterMovementComponent* Move = Hero->GetCharacterMovement();
		Report(FString::Printf(TEXT("hero at %s, monster at %s (%.0f cm ahead)"), *Vec(Hero->GetActorLocation()), *Vec(Stage.Monster->GetActorLocation()),
			Distance));
		UAnimInstance* Anim = Hero->GetMesh() ? Hero->GetMesh()->GetAnimInstance<UAnimInstance>() : nullptr;
		// Without a mesh or an anim instance the length stays 0, which skips the loop below and
		// leads straight to the closing line.
		const float Length = Anim ? Anim->Montage_Play(Montage) : 0.0f;
		// The montage is started directly on the anim instance, so the attack state is set by
		// hand, before the first step can run a notify.
		Hero->CurrentAttack_ = Montage;
		Hero->State_ = ECharState::CS_Attack;
		const FVector Start = Hero->GetActorLocation();
		// Frames are printed while a root-motion source plays, and the first frame after.
		bool bWasMoving = false;
		// Ends with the montage or after 192 steps, three seconds of world time, whichever comes
		// first.
		for (int32 Frame = 0; Length > 0.0f && Frame < 64 * 3 && Anim->Montage_IsPlaying(Montage); ++Frame)
		{
			Stage.Step();
			// The flag of the previous frame keeps one extra line: for still, moving, moving,
			// still, still, the second, third and fourth frames are printed, so the report shows
			// the velocity left once the source has ended.
			const bool bMoving = Move->HasRootMotionSources();
			if (!bMoving && !bWasMoving)
			{
				continue;
			}
			bWasMoving = bMoving;
			Report(FString::Printf(TEXT("%.3f hero %s velocity %s yaw %.1f; root motion: %s"), Stage.World->GetTimeSeconds(), *Vec(Hero->GetActorLocation()),
				*Vec(Move->Velocity), Hero->GetActorRotation().Yaw, *SourcesOf(Move)));
		}
		// Both figures ignore height and run between actor locations, not between the edges of the
		// bodies. On a straight line from 600 cm away, a move of 450 leaves 150.
		const FVector End = Hero->GetActorLocation();
		Report(FString::Printf(TEXT("montage over: the hero moved %.1f cm, %.1f cm short of the monster's root"), (End - Start).Size2D(),
			(Stage.Monster->GetActorLocation() - End).Size2D()));
		Stage.Close();
	}

	// Calls the notify's ShowGuide directly, with no montage around it, reports what the guide
	// drew and then steps the stage until the guide's return is announced.
	void RangeGuideActorCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		UANS_RangeGuidDraw* Notify = NewObject<UANS_RangeGuidDraw>(GetTransientPackage());
		// Set ahead of the parsing so that the sector stands when no shape is given. An unknown
		// shape name returns before the stage exists, so there is nothing to close.
		Notify->HitRange.ShapeType = EHitCollisionShape::Sector;
		if (Args.Num() >= 1 && !StringToEnum(Args[0], Notify->HitRange.ShapeType))
		{
			Report(FString::Printf(TEXT("no shape %s"), *Args[0]));
			return;
		}
		Notify->HitRange.Angle = Args.Num() >= 2 ? FCString::Atof(*Args[1]) : 90.0f;
		Notify->HitRange.Radius = Args.Num() >= 3 ? FCString::Atof(*Args[2]) : 300.0f;
		Notify->HitRange.Location = FVector(100.0, 0.0, 0.0);
		// The word "none" keeps the argument's place, so a window or a level can follow without
		// naming a socket.
		Notify->SocketName = Args.Num() >= 4 && Args[3] != TEXT("none") ? FName(*Args[3]) : NAME_None;
		const float Window = Args.Num() >= 5 ? FCString::Atof(*Args[4]) : 1.2f;
		FStage Stage;
		if (!Stage.Open(Args.Num() >= 6 ? Args[5] : FString(TEXT("stage_Forest")), 600.0, RunningWorld, Report))
		{
			Stage.Close();
			return;
		}
		ASkillDemoCharacter* Hero = Stage.Hero;
		// At yaw 30 the hero's facing differs from the world's axes, so the yaws printed below
		// show which frame the guide took.
		Hero->SetActorRotation(FRotator(0.0, 30.0, 0.0));
		USkeletalMeshComponent* Mesh = Hero->GetMesh();
		Report(FString::Printf(TEXT("hero at %s yaw %.1f; mesh at %s yaw %.1f; socket %s %s"), *Vec(Hero->GetActorLocation()), Hero->GetActorRotation().Yaw,
			*Vec(Mesh->GetComponentLocation()), Mesh->GetComponentRotation().Yaw, *Notify->SocketName.ToString(),
			Notify->SocketName.IsNone() || !Mesh->DoesSocketExist(Notify->SocketName) ? TEXT("(not on the mesh: the mesh's facing frame)") : TEXT("found")));
		ARangeGuidActor* Guide = Notify->ShowGuide(Mesh, Window);
		if (!Guide)
		{
			Report(TEXT("the pool gave no range guide"));
			Stage.Close();
			return;
		}
		const URangeGuidDrawComponent* Draw = Guide->GuidDrawComponent;
		// Points into the component's own array, so it holds only while that array is unchanged;
		// its last use comes before the stage steps again. With no section the counts print as 0
		// and the arc is left out.
		const FHitCollisionMeshSection* Section = Draw && Draw->ProcMeshSections.Num() > 0 ? &Draw->ProcMeshSections[0] : nullptr;
		Report(FString::Printf(TEXT("%.3f %s from the pool at %s yaw %.1f: %s, angle %.0f, radius %.0f, %d vertices, %d triangles; %.2f s of life"),
			Stage.World->GetTimeSeconds(), *Guide->GetName(), *Vec(Guide->GetActorLocation()), Guide->GetActorRotation().Yaw,
			*EnumToString(Notify->HitRange.ShapeType), double(Notify->HitRange.Angle), double(Notify->HitRange.Radius),
			Section ? Section->VertexBuffer.Num() : 0, Section ? Section->IndexBuffer.Num() / 3 : 0, double(Guide->GetLifeSpanPool())));
		// The section's vertices are local to the guide. At yaw 30 and scale 1, a vertex at (300,
		// 0, 0) lands (259.8, 150.0) away from the guide's location.
		const FTransform Placed = Guide->GetRootComponent()->GetComponentTransform();
		if (Section && Section->VertexBuffer.Num() > 1)
		{
			Report(FString::Printf(TEXT("arc in the world from %s to %s"), *Vec(Placed.TransformPosition(Section->VertexBuffer[1].Position)),
				*Vec(Placed.TransformPosition(Section->VertexBuffer.Last().Position))));
		}
		bool bBack = false;
		// Captures locals by reference, so the binding must not outlive this call.
		Guide->OnPoolEndPlay.AddLambda([&](AActor*) {
			bBack = true;
			Report(FString::Printf(TEXT("%.3f %s back to the pool"), Stage.World->GetTimeSeconds(), *Guide->GetName()));
		});
		// The default window of 1.2 s is 76.8 steps, well inside the limit of 192. A window longer
		// than three seconds outlasts the loop and gets the line below.
		for (int32 Frame = 0; Frame < 64 * 3 && !bBack; ++Frame)
		{
			Stage.Step();
		}
		if (!bBack)
		{
			Report(TEXT("the guide did not go back to the pool"));
		}
		// Unbound before Close, so that ending the world's play cannot print a late return or
		// reach locals that are gone.
		Guide->OnPoolEndPlay.Clear();
		Stage.Close();
	}
}
