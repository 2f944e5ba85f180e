// UQVPSOTool: a developer widget that builds the shader pipeline cache. Initialised, it switches the
// pipeline-state cache into recording and reopens the user cache; its four loaders walk every
// character mesh, effect, material and static mesh the game's tables name and show them one per
// timer tick on four preview actors, so that the pipeline states each needs are bound and recorded.
// GetLoadState_Log reports the walks. A widget blueprint derived from it calls the loaders; no game
// code does. Development builds only.
#pragma once

#include "Ashenwarden/Manager/SaveGameManager.h"

#if AW_DEVELOPMENT_TOOLS

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Physics/StaticMeshComponent.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/UserWidget.h"

class UQVPSOTool : public UUserWidget
{
	AW_CLASS(UQVPSOTool, UUserWidget)

public:
	// The folder whose assets the effect loader loads (twice) before its walk.
	static constexpr const TCHAR* LocalAssetsPath = TEXT("/Game/Tavik/");

	void NativeOnInitialized() override;

	void Load_Characters();
	void Load_Effect();
	void Load_Materials();
	void Load_Meshs();
	// "----------- Load State --------------", a line per list that is not empty, 35 dashes.
	FString GetLoadState_Log() const;

	// One step of each walk (the walks' timers call them).
	void Call_Load_Characters();
	void Call_Load_Effect();
	void Call_Load_Materials();
	void Call_Load_Meshs();

	// Loads every asset under LocalAssetsPath; found (a copy) keeps those that are a T.
	template <typename T>
	void FindLocalAssets(TArray<T*> found);

	// The preview actors (the blueprint or its user sets them).
	void SetPreviewActors(AActor* Character, AActor* Effect, AActor* Material, AActor* StaticMesh)
	{
		Actor_Character = Character;
		Actor_Effect = Effect;
		Actor_Material = Material;
		Actor_StaticMesh = StaticMesh;
	}

	const TArray<FArmorDTRow>& GetCharacterList() const { return Character_List; }
	const TArray<TSoftObjectPtr<UFXSystemAsset>>& GetEffectList() const { return Effect_List; }
	const TArray<TSoftObjectPtr<UMaterialInstance>>& GetMaterialList() const { return Material_List; }
	const TArray<TSoftObjectPtr<UStaticMesh>>& GetStaticMeshList() const { return StaticMesh_List; }
	bool IsWalking(const FTimerHandle& Handle) const;
	const FTimerHandle& GetCharacterTimer() const { return Character_Timer; }
	const FTimerHandle& GetEffectTimer() const { return Effect_Timer; }
	const FTimerHandle& GetMaterialTimer() const { return Material_Timer; }
	const FTimerHandle& GetStaticMeshTimer() const { return StaticMesh_Timer; }

	// qv.Dev.PSOTool [seconds]: a tool on preview actors of the current world runs the four walks
	// over the content and prints what was shown and recorded.
	static void Console_Run(const TArray<FString>& Args);

private:
	void StartWalk(FTimerHandle& Handle, void (UQVPSOTool::*Step)(), float Period);
	void StopWalk(FTimerHandle& Handle);
	void AddEffect(const FString& Path);
	void AddEffectObject(const UObject* Object);

	TObjectPtr<AActor> Actor_Character;
	TObjectPtr<AActor> Actor_Effect;
	TObjectPtr<AActor> Actor_Material;
	TObjectPtr<AActor> Actor_StaticMesh;
	TObjectPtr<USkeletalMeshComponent> SkeletalMeshComponent;
	TObjectPtr<UParticleSystemComponent> ParticleSystemComponent;
	TObjectPtr<UNiagaraComponent> NiagaraComponent;
	TObjectPtr<UStaticMeshComponent> MaterialMeshComponent;
	TObjectPtr<UStaticMeshComponent> StaticMeshComponent;
	TArray<FArmorDTRow> Character_List;
	int32 Character_Index = 0;
	FTimerHandle Character_Timer;
	TArray<TSoftObjectPtr<UFXSystemAsset>> Effect_List;
	int32 Effect_Index = 0;
	FTimerHandle Effect_Timer;
	TArray<TSoftObjectPtr<UMaterialInstance>> Material_List;
	int32 Material_Index = 0;
	FTimerHandle Material_Timer;
	TArray<TSoftObjectPtr<UStaticMesh>> StaticMesh_List;
	int32 StaticMesh_Index = 0;
	FTimerHandle StaticMesh_Timer;

public:
	AW_REFLECT_DERIVED(UUserWidget, Actor_Character, Actor_Effect, Actor_Material, Actor_StaticMesh, Character_Index, Effect_Index,
		Material_Index, StaticMesh_Index)
};

#endif
