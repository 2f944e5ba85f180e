// The battle game mode's work on the level: the hero's spawn, the story chapter's light and fog,
// and the hit effects that still play.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/SkyLightAndFog.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// Gives the first actor of type T that the world's iterator yields, or null when the level has
	// none. With several in a level, the rest are ignored.
	template <typename T>
	T* FirstActor(const UWorld* World)
	{
		TActorIterator<T> It(World);
		return It ? *It : nullptr;
	}
}

void ABattleGameMode::PlayerSpawn()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// Runs before the controller and team checks, so the start shapes lose their step-up even when
	// no hero can be spawned afterwards.
	for (TActorIterator<APlayerStart> It(World); It; ++It)
	{
		TArray<UPrimitiveComponent*> Shapes;
		It->GetComponents(Shapes);
		for (UPrimitiveComponent* Shape : Shapes)
		{
			Shape->bCanCharacterStepUpOn = false;
		}
	}
	ABattlePlayerController* Controller = Cast<ABattlePlayerController>(World->GetFirstPlayerController());
	UTeamManager* Teams = GetTeamManager();
	if (!Controller || !Teams)
	{
		return;
	}
	const AActor* Start = FindPlayerStart(Controller, UBattleStageManager::_Instance.IsValid() ? UBattleStageManager::_Instance->GetStartPlayerTag() : FString());
	FVector Location = Start ? Start->GetActorLocation() : FVector::ZeroVector;
	// The lift also applies to the fallback: with no player start found, the hero spawns unrotated
	// at (0, 0, 100).
	Location.Z += 100.0;
	const FTransform SpawnTransform(Start ? Start->GetActorRotation() : FRotator::ZeroRotator, Location);
	// A spawn object whose players' pool names no character class takes heroes of the native class.
	AQVSpawnObject* SpawnObject = AQVSpawnObject::Find(this);
	// The pool has to be put right before CreateCharacter below asks for a hero. A template class
	// that already derives from AQVCharacter is kept.
	if (UCharacterPool* Players = SpawnObject ? SpawnObject->GetPlayersPool() : nullptr;
		Players && (!Players->TemplateClass || !Players->TemplateClass->IsChildOf(AQVCharacter::StaticClass())))
	{
		Players->InitializeObjectPoolWithNewTemplateClass(AQVPlayerCharacter::StaticClass(), 1);
	}
	// Null covers two cases: no character was created, or the one created is not an
	// AQVPlayerCharacter. Either way nothing is possessed and PlayerCharacter keeps its earlier
	// value.
	AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f, SpawnTransform));
	if (!Hero)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Battle mode: no hero came from the players' pool"));
		return;
	}
	Controller->Possess(Hero);
	Teams->SetPlayerCharacter(1, Hero);
	// Initialised again once possessed: the hero registers itself with the player data, the game
	// instance and this mode.
	Hero->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
	PlayerCharacter = Hero;
	Hero->InitNextSkillTime(0.0f);
	UE_LOG(LogAshenwarden, Display, TEXT("Battle mode: hero %s at start %s"), *Hero->GetName(), Start ? *Start->GetName() : TEXT("(none)"));
}

// Works once per chapter change: it remembers the chapter, undoes the previous one's look, then
// applies the light and fog that the chapter's table row asks for. Other stage kinds return early
// and leave the remembered chapter alone, so coming back to the same chapter changes nothing.
void ABattleGameMode::StageEnvironmentSetting()
{
	UWorld* World = GetWorld();
	const FStageRow* Row = CurrentRow();
	if (!World || !Row || (Row->StageType != EBattleKind::StoryStage && Row->StageType != EBattleKind::OccupationWar))
	{
		return;
	}
	const int32 Chapter = UQVConvert_IDUtil::StoryStage_ID_To_Chapter(Row->ID);
	// 0 means that no chapter has been applied yet, so it never counts as a match.
	if (Cache_EnvSetting_StoryChapter != 0 && Cache_EnvSetting_StoryChapter == Chapter)
	{
		return;
	}
	const int32 Previous = Cache_EnvSetting_StoryChapter;
	// Stored before the table lookup, so a chapter without a row also counts as handled and is not
	// looked up again on its next stage. Previous must be read first, as it decides whether there
	// is a look to undo.
	Cache_EnvSetting_StoryChapter = Chapter;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Rows are named by chapter: chapter 3 reads "Story_3".
	const FStageEnvironmentDTRow* Environment
		= Tables ? Tables->StageEnvironmentDataTable_Find(FName(*FString::Printf(TEXT("Story_%d"), Chapter))) : nullptr;

	ASkyLight* SkyLight = nullptr;
	AExponentialHeightFog* Fog = nullptr;
	if (Previous != 0)
	{
		// The previous chapter's tint is undone first.
		SkyLight = FirstActor<ASkyLight>(World);
		Fog = FirstActor<AExponentialHeightFog>(World);
		if (SkyLight)
		{
			SkyLight->ReregisterAllComponents();
		}
		if (UExponentialHeightFogComponent* FogComponent = Fog ? Fog->GetComponent() : nullptr)
		{
			FogComponent->ResetToClassDefaults();
		}
	}
	// Checked only after the undo, so moving from a tinted chapter to one without a row still puts
	// the fog back to its class defaults.
	if (!Environment)
	{
		return;
	}
	if (Environment->UseLight)
	{
		// Reuses the actor found during the undo; the world is searched here when that step was
		// skipped or found none.
		SkyLight = SkyLight ? SkyLight : FirstActor<ASkyLight>(World);
		if (USkyLightComponent* Light = SkyLight ? SkyLight->GetLightComponent() : nullptr)
		{
			Light->SetLightColor(Environment->LightColor);
			Light->SetIntensity(Environment->Intensity);
		}
	}
	if (Environment->UseFog)
	{
		Fog = Fog ? Fog : FirstActor<AExponentialHeightFog>(World);
		if (UExponentialHeightFogComponent* FogComponent = Fog ? Fog->GetComponent() : nullptr)
		{
			FogComponent->SetFogInscatteringColor(Environment->FogColor);
		}
	}
}

void ABattleGameMode::SetSpawnHitFx(UFXSystemComponent* Component)
{
	if (!Component)
	{
		return;
	}
	// The list holds weak pointers, so an entry does not keep its effect alive and can go stale.
	// An effect of neither type below is listed too, but gets no finish callback here.
	HitFxInstace_List.Add(Component);
	if (Cast<UNiagaraComponent>(Component) || Cast<UParticleSystemComponent>(Component))
	{
		// AddUnique keeps a component that is passed in again from being bound twice.
		Component->OnSystemFinished.AddUnique(this, &ABattleGameMode::OnHitFxSystemFinished);
	}
}

void ABattleGameMode::OnHitFxSystemFinished(UFXSystemComponent* Component)
{
	if (UNiagaraComponent* Niagara = Cast<UNiagaraComponent>(Component))
	{
		PSystemFinish_Niagara(Niagara);
	}
	else if (UParticleSystemComponent* Particles = Cast<UParticleSystemComponent>(Component))
	{
		PSystemFinish_PS(Particles);
	}
}

void ABattleGameMode::PSystemFinish_Niagara(UNiagaraComponent* PSystem) { RemoveHitFx(PSystem); }
void ABattleGameMode::PSystemFinish_PS(UParticleSystemComponent* PSystem) { RemoveHitFx(PSystem); }

void ABattleGameMode::RemoveHitFx(UFXSystemComponent* Component)
{
	// Each finished effect also sweeps out entries whose component is gone, and a component listed
	// twice loses both entries at once.
	HitFxInstace_List.RemoveAll([Component](const TWeakObjectPtr<UFXSystemComponent>& Entry) { return Entry.Get() == Component || !Entry.IsValid(); });
}
