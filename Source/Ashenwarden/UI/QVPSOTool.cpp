/*
 * Collects asset paths from the data tables into four lists (characters, effects, materials,
 * static meshes) and shows their entries one by one on preview actors, so that each is loaded and
 * put on a component. Each list has its own index and looping timer: a Load_ method refills the
 * list, resets the index and restarts the timer, and the matching Call_Load_ step consumes one
 * entry per tick until the index reaches the end. The four walks share no state and may run side
 * by side. Preview actors must be set before the first ticks, or entries pass without being shown.
 * Console_Run drives the whole sequence from a console command and prints the progress and the
 * events logged meanwhile.
 */
#include "Ashenwarden/UI/QVPSOTool.h"

#if AW_DEVELOPMENT_TOOLS

#include <cstdio>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/AssetRegistry.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/ShaderPipelineCache.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// The rows of a loaded DataTable, read whole; none when the table is not loaded.
	template <typename TRow>
	TArray<TRow*> AllRows(const UDataTable* Table)
	{
		TArray<TRow*> Rows;
		if (Table)
		{
			Table->GetAllRows<TRow>(TEXT(""), Rows);
		}
		return Rows;
	}

	// Null while there is no table manager; the loaders then start their walks with empty lists,
	// which stop at the first tick.
	const FDataTableContainer* Tables()
	{
		const UTableManager* Manager = UTableManager::_Instance.Get();
		return Manager ? &Manager->GetDataTableContainer() : nullptr;
	}

	// A command as the engine's Exec runs it on the world, with the global log as output.
	void Exec(UWorld* World, const TCHAR* Command)
	{
		// Logged before it runs, so a command the console does not know still counts among the
		// events that Console_Run prints.
		FEngineEventLog::Get().Add(TEXT("Exec"), Command);
		if (!IConsoleManager::Get().Exec(FString(Command), World))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("PSO tool: %s is no command here"), Command);
		}
	}

	// Compares soft object paths rather than raw text. The search is linear, so filling a list
	// through it costs quadratic time, which a developer tool can bear.
	template <typename TList>
	bool ContainsPath(const TList& List, const FString& Path)
	{
		const FSoftObjectPath Wanted(Path);
		for (const auto& Entry : List)
		{
			if (Entry.ToSoftObjectPath() == Wanted)
			{
				return true;
			}
		}
		return false;
	}
}

void UQVPSOTool::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UWorld* World = GetWorld();
	// The three variables are set before the Open command below, so they are already in force when
	// the cache is opened; batching is resumed last.
	Exec(World, TEXT("r.ShaderPipelineCache.LogPSO 1"));
	Exec(World, TEXT("r.ShaderPipelineCache.StartupMode 1"));
	Exec(World, TEXT("r.ShaderPipelineCache.SaveBoundPSOLog 1"));
	FShaderPipelineCache::SetBatchMode(FShaderPipelineCache::BatchMode::Fast);
	Exec(World, TEXT("r.ShaderPipelineCache.Open"));
	FShaderPipelineCache::ResumeBatching();
}

bool UQVPSOTool::IsWalking(const FTimerHandle& Handle) const
{
	const UWorld* World = GetWorld();
	// A handle counts as walking only while its timer is active; StopWalk invalidates the handle,
	// so a finished walk answers false.
	return World && Handle.IsValid() && World->GetTimerManager().IsTimerActive(Handle);
}

void UQVPSOTool::StopWalk(FTimerHandle& Handle)
{
	if (UWorld* World = GetWorld(); World && World->GetTimerManager().IsTimerActive(Handle))
	{
		World->GetTimerManager().ClearTimer(Handle);
	}
	// Invalidated even when there is no world or the timer has already gone, so a stale handle
	// never passes for a running walk.
	Handle.Invalidate();
}

void UQVPSOTool::StartWalk(FTimerHandle& Handle, void (UQVPSOTool::*Step)(), float Period)
{
	if (UWorld* World = GetWorld())
	{
		// Looping, with the first step after 0.2 s and the next ones a Period apart. With a period
		// of 2 s, three entries are shown at 0.2, 2.2 and 4.2 s, and the tick at 6.2 s finds the
		// end and stops the timer, so the last entry also stays for a full period.
		World->GetTimerManager().SetTimer(Handle, this, Step, Period, true, 0.2f);
	}
}

// ---- Gathering ----------------------------------------------------------------------------------

void UQVPSOTool::Load_Characters()
{
	// List, index and timer are reset together, so calling a loader in the middle of its walk
	// starts again from the first entry instead of running two walks over one list.
	Character_List.Empty();
	Character_Index = 0;
	StopWalk(Character_Timer);
	if (const FDataTableContainer* Container = Tables())
	{
		for (const FArmorDTRow* Row : AllRows<FArmorDTRow>(Container->DT_Armors.Get()))
		{
			if (!Row->SkeletalMesh.IsEmpty())
			{
				// Armors and characters share one list, so both are reduced to the two fields the
				// step reads, the mesh and its materials; the other fields of the entry keep their
				// defaults.
				FArmorDTRow Entry;
				Entry.SkeletalMesh = Row->SkeletalMesh;
				Entry.Materials = Row->Materials;
				Character_List.Add(Entry);
			}
		}
		for (const FCharacterDTRow* Row : AllRows<FCharacterDTRow>(Container->DT_Characters.Get()))
		{
			if (!Row->SkeletalMesh.IsEmpty())
			{
				FArmorDTRow Entry;
				Entry.SkeletalMesh = Row->SkeletalMesh;
				// A character row keeps its materials in a field of another name; they are applied
				// by slot just like an armor's.
				Entry.Materials = Row->ChangeMaterals;
				Character_List.Add(Entry);
			}
		}
	}
	StartWalk(Character_Timer, &UQVPSOTool::Call_Load_Characters, 2.0f);
}

// The single way into Effect_List: empty paths and paths already there are dropped, so an effect
// shared by several rows is shown once. The other three lists keep their duplicates.
void UQVPSOTool::AddEffect(const FString& Path)
{
	if (!Path.IsEmpty() && !ContainsPath(Effect_List, Path))
	{
		Effect_List.Add(TSoftObjectPtr<UFXSystemAsset>(Path));
	}
}

void UQVPSOTool::AddEffectObject(const UObject* Object)
{
	// The cast also turns away null, so callers may pass an effect field that is not set.
	if (const UFXSystemAsset* Effect = Cast<UFXSystemAsset>(Object))
	{
		// The loaded object is turned back into its path, so effects found on objects and effects
		// named as text in tables are compared in the same form.
		const TSoftObjectPtr<UFXSystemAsset> Reference(Effect);
		AddEffect(Reference.ToString());
	}
}

void UQVPSOTool::Load_Effect()
{
	Effect_List.Empty();
	Effect_Index = 0;
	StopWalk(Effect_Timer);
	if (const FDataTableContainer* Container = Tables())
	{
		for (const FCharacterBuffDTRow* Row : AllRows<FCharacterBuffDTRow>(Container->DT_CharacterBuff.Get()))
		{
			AddEffect(Row->Buff_Effect);
		}
		for (const FCorpseFragmentDTRow* Row : AllRows<FCorpseFragmentDTRow>(Container->DT_CorpseFragments.Get()))
		{
			AddEffect(Row->Fx);
		}
		for (const FInstanceDamageDTRow* Row : AllRows<FInstanceDamageDTRow>(Container->DT_InstanceDamage.Get()))
		{
			AddEffect(Row->EffectAsset);
		}
		for (const FMesmerizedDTRow* Row : AllRows<FMesmerizedDTRow>(Container->DT_Mesmerized.Get()))
		{
			AddEffect(Row->EffectAsset);
		}
		for (const FSkillDTRow* Row : AllRows<FSkillDTRow>(Container->DT_Skills.Get()))
		{
			// A skill row names a class, not an effect. The effects are read from that class's
			// default object, so no skill has to be spawned; a class that does not resolve or is
			// not a USkillBase is skipped.
			UClass* Class = Row->SkillObject.IsEmpty() ? nullptr : FLevelLoader::ResolveClass(Row->SkillObject);
			const USkillBase* Skill = Class && Class->IsChildOf(USkillBase::StaticClass()) ? Cast<USkillBase>(Class->GetDefaultObject(true)) : nullptr;
			if (!Skill)
			{
				continue;
			}
			auto AddParticle = [this](const FSkillParticle& Particle) {
				// PSTemplate wins when both templates are set. The cast gives the two branches of
				// the conditional a common pointer type.
				AddEffectObject(Particle.PSTemplate ? static_cast<const UObject*>(Particle.PSTemplate) : Particle.NSTemplate);
			};
			AddParticle(Skill->SkillEffect);
			AddEffectObject(Skill->DefaultHitFx.HitFxAsset);
			// Only the keys 1 to 10 of both maps are looked up; an effect stored under 0 or 11
			// does not enter the list.
			for (int32 Key = 1; Key <= 10; ++Key)
			{
				if (const FSkillParticle* Particle = Skill->SkillEffect_Map.Find(Key))
				{
					AddParticle(*Particle);
				}
				if (const FHitFx* Hit = Skill->HitFx_Map.Find(Key))
				{
					AddEffectObject(Hit->HitFxAsset);
				}
			}
		}
		for (const FWeaponDTRow* Row : AllRows<FWeaponDTRow>(Container->DT_Weapons.Get()))
		{
			if (!Row->WeaponEffectDataAsset.IsEmpty())
			{
				// The data asset has to be loaded here, because the weapon row gives only its path
				// and the effect is a field inside it.
				const UEffectDataAsset* Asset = TSoftObjectPtr<UEffectDataAsset>(Row->WeaponEffectDataAsset).LoadSynchronous();
				if (Asset && Asset->PSTemplate)
				{
					AddEffectObject(Asset->PSTemplate.Get());
				}
			}
			for (const FString& Path : Row->WeaponEffectDataAsset_List)
			{
				if (Path.IsEmpty())
				{
					continue;
				}
				const UEffectDataAsset* Asset = TSoftObjectPtr<UEffectDataAsset>(Path).LoadSynchronous();
				if (Asset && Asset->PSTemplate)
				{
					AddEffectObject(Asset->PSTemplate.Get());
				}
			}
		}
	}
	// These calls add nothing to Effect_List; they matter for the loading they do, which is
	// finished before the effect walk starts.
	FindLocalAssets<AGimmickBase>(TArray<AGimmickBase*>());
	FindLocalAssets<AProjectileBase>(TArray<AProjectileBase*>());
	StartWalk(Effect_Timer, &UQVPSOTool::Call_Load_Effect, 2.0f);
}

void UQVPSOTool::Load_Materials()
{
	Material_List.Empty();
	Material_Index = 0;
	StopWalk(Material_Timer);
	if (const FDataTableContainer* Container = Tables())
	{
		for (const FMesmerizedDTRow* Row : AllRows<FMesmerizedDTRow>(Container->DT_Mesmerized.Get()))
		{
			if (!Row->Material.IsEmpty())
			{
				Material_List.Add(TSoftObjectPtr<UMaterialInstance>(Row->Material));
			}
		}
	}
	StartWalk(Material_Timer, &UQVPSOTool::Call_Load_Materials, 1.0f);
}

void UQVPSOTool::Load_Meshs()
{
	StaticMesh_List.Empty();
	StaticMesh_Index = 0;
	StopWalk(StaticMesh_Timer);
	if (const FDataTableContainer* Container = Tables())
	{
		for (const FCorpseFragmentDTRow* Row : AllRows<FCorpseFragmentDTRow>(Container->DT_CorpseFragments.Get()))
		{
			for (const FString& Path : Row->Meshs)
			{
				// An entry without a path is skipped, as every other list skips one.
				if (!Path.IsEmpty())
				{
					StaticMesh_List.Add(TSoftObjectPtr<UStaticMesh>(Path));
				}
			}
		}
		for (const FWeaponDTRow* Row : AllRows<FWeaponDTRow>(Container->DT_Weapons.Get()))
		{
			if (!Row->WeaponMesh.IsEmpty())
			{
				StaticMesh_List.Add(TSoftObjectPtr<UStaticMesh>(Row->WeaponMesh));
			}
		}
	}
	StartWalk(StaticMesh_Timer, &UQVPSOTool::Call_Load_Meshs, 1.0f);
}

template <typename T>
void UQVPSOTool::FindLocalAssets(TArray<T*> found)
{
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(FName(TEXT("AssetRegistry"))).Get();
	// The folder is scanned first because the query below returns only what the registry already
	// knows about.
	Registry.ScanPathsSynchronous({FString(LocalAssetsPath)}, false, false);
	TArray<FAssetData> Assets;
	Registry.GetAssetsByPath(FName(LocalAssetsPath), Assets, true, false);
	for (const FAssetData& Asset : Assets)
	{
		// GetAsset loads the object before the cast tests its type, so everything in the folder
		// and its subfolders is loaded, whatever T is.
		if (T* Typed = Cast<T>(Asset.GetAsset()))
		{
			found.Add(Typed);
		}
	}
}

// The template's body is in this .cpp, so other source files can link only against the two
// instantiations named here.
template void UQVPSOTool::FindLocalAssets<AGimmickBase>(TArray<AGimmickBase*>);
template void UQVPSOTool::FindLocalAssets<AProjectileBase>(TArray<AProjectileBase*>);

// ---- Walks --------------------------------------------------------------------------------------

void UQVPSOTool::Call_Load_Characters()
{
	// Reached on the tick after the last entry, or on the first tick for an empty list; it ends
	// the walk.
	if (Character_Index < 0 || Character_Index >= Character_List.Num())
	{
		StopWalk(Character_Timer);
		return;
	}
	const FArmorDTRow& Entry = Character_List[Character_Index];
	USkeletalMesh* Mesh = TSoftObjectPtr<USkeletalMesh>(Entry.SkeletalMesh).LoadSynchronous();
	// Advanced before any of the returns below, so an entry that fails to load or has nowhere to
	// be shown is passed over and the walk still comes to its end.
	++Character_Index;
	// The component is looked up on the first step that needs it and then kept for the rest of the
	// walk.
	if (!SkeletalMeshComponent)
	{
		if (!Actor_Character)
		{
			return;
		}
		SkeletalMeshComponent = Actor_Character->FindComponentByClass<USkeletalMeshComponent>();
		if (!SkeletalMeshComponent)
		{
			return;
		}
	}
	TArray<UMaterialInterface*> Materials;
	for (const FString& Path : Entry.Materials)
	{
		// An empty path keeps its place as null, because the position in this array is the
		// material slot.
		Materials.Add(Path.IsEmpty() ? nullptr : TSoftObjectPtr<UMaterialInterface>(Path).LoadSynchronous());
	}
	if (!Mesh)
	{
		return;
	}
	// Overrides left by the previous entry would otherwise cover the new mesh's own materials.
	SkeletalMeshComponent->EmptyOverrideMaterials();
	SkeletalMeshComponent->SetSkeletalMesh(Mesh, true);
	// Bounded by both counts: a mesh with 3 slots and 2 listed materials gets slots 0 and 1 set,
	// and slot 2 keeps the mesh's own material, as does a slot whose entry is null.
	const int32 Slots = FMath::Min(SkeletalMeshComponent->GetNumMaterials(), Materials.Num());
	for (int32 Slot = 0; Slot < Slots; ++Slot)
	{
		if (Materials[Slot])
		{
			SkeletalMeshComponent->SetMaterial(Slot, Materials[Slot]);
		}
	}
}

void UQVPSOTool::Call_Load_Effect()
{
	if (Effect_Index < 0 || Effect_Index >= Effect_List.Num())
	{
		StopWalk(Effect_Timer);
		return;
	}
	UFXSystemAsset* Effect = Effect_List[Effect_Index].LoadSynchronous();
	++Effect_Index;
	// Both components are required, since the list mixes Cascade and Niagara effects; if either is
	// missing, nothing is shown and the lookup is tried again on the next tick.
	if (!ParticleSystemComponent || !NiagaraComponent)
	{
		if (!Actor_Effect)
		{
			return;
		}
		ParticleSystemComponent = Actor_Effect->FindComponentByClass<UParticleSystemComponent>();
		NiagaraComponent = Actor_Effect->FindComponentByClass<UNiagaraComponent>();
		if (ParticleSystemComponent)
		{
			// The same component plays every later effect, so it must not destroy itself when a
			// short one finishes.
			ParticleSystemComponent->bAutoDestroy = false;
		}
		if (NiagaraComponent)
		{
			NiagaraComponent->SetAutoDestroy(false);
		}
	}
	if (!ParticleSystemComponent || !NiagaraComponent)
	{
		return;
	}
	// Both are stopped, whichever kind comes next, so an effect of the other kind does not keep
	// playing beside the new one; a failed load also clears the previous effect.
	ParticleSystemComponent->DeactivateSystem();
	NiagaraComponent->Deactivate();
	if (!Effect)
	{
		return;
	}
	if (UParticleSystem* Particle = Cast<UParticleSystem>(Effect))
	{
		ParticleSystemComponent->SetTemplate(Particle);
		ParticleSystemComponent->ActivateSystem(false);
	}
	else if (UNiagaraSystem* Niagara = Cast<UNiagaraSystem>(Effect))
	{
		NiagaraComponent->SetAsset(Niagara, true);
		NiagaraComponent->ActivateSystem(false);
	}
}

void UQVPSOTool::Call_Load_Materials()
{
	if (Material_Index < 0 || Material_Index >= Material_List.Num())
	{
		StopWalk(Material_Timer);
		return;
	}
	UMaterialInstance* Material = Material_List[Material_Index].LoadSynchronous();
	++Material_Index;
	if (!MaterialMeshComponent)
	{
		if (!Actor_Material)
		{
			return;
		}
		MaterialMeshComponent = Actor_Material->FindComponentByClass<UStaticMeshComponent>();
		if (!MaterialMeshComponent)
		{
			return;
		}
	}
	// Unlike the character step, this one hands the result on without a test, so a failed load
	// passes null to slot 0.
	MaterialMeshComponent->SetMaterial(0, Material);
}

void UQVPSOTool::Call_Load_Meshs()
{
	if (StaticMesh_Index < 0 || StaticMesh_Index >= StaticMesh_List.Num())
	{
		StopWalk(StaticMesh_Timer);
		return;
	}
	UStaticMesh* Mesh = StaticMesh_List[StaticMesh_Index].LoadSynchronous();
	++StaticMesh_Index;
	if (!StaticMeshComponent)
	{
		if (!Actor_StaticMesh)
		{
			return;
		}
		StaticMeshComponent = Actor_StaticMesh->FindComponentByClass<UStaticMeshComponent>();
		if (!StaticMeshComponent)
		{
			return;
		}
	}
	StaticMeshComponent->SetStaticMesh(Mesh);
}

FString UQVPSOTool::GetLoadState_Log() const
{
	FString Log = TEXT("----------- Load State --------------");
	if (Character_List.Num() > 0)
	{
		// The index counts steps taken, not entries shown: "40 / 40" means the walk went through
		// the list, even if some assets failed to load.
		Log += TEXT("\n") + FString::Printf(TEXT("Character\t : %d / %d"), Character_Index, Character_List.Num());
	}
	if (Effect_List.Num() > 0)
	{
		Log += TEXT("\n") + FString::Printf(TEXT("Effect\t : %d / %d"), Effect_Index, Effect_List.Num());
	}
	if (Material_List.Num() > 0)
	{
		Log += TEXT("\n") + FString::Printf(TEXT("Material\t : %d / %d"), Material_Index, Material_List.Num());
	}
	if (StaticMesh_List.Num() > 0)
	{
		Log += TEXT("\n") + FString::Printf(TEXT("StaticMesh\t : %d / %d"), StaticMesh_Index, StaticMesh_List.Num());
	}
	Log += TEXT("-----------------------------------");
	return Log;
}

// ---- Console ------------------------------------------------------------------------------------

void UQVPSOTool::Console_Run(const TArray<FString>& Args)
{
	FEngineLoop* Loop = FEngineLoop::Get();
	UWorld* World = Loop ? Loop->GetWorld() : nullptr;
	if (!World)
	{
		std::printf("pso tool: no world\n");
		return;
	}
	// Without a numeric argument the limit is 120 s; numbers are held between 0 and 3600, so 5000
	// becomes 3600.
	const float Seconds = Args.Num() >= 1 && Args[0].IsNumeric() ? FMath::Clamp(FCString::Atof(*Args[0]), 0.0f, 3600.0f) : 120.0f;
	// Taken before the widget is created, so the commands its initialisation runs are part of the
	// count printed at the end.
	const int32 EventsBefore = FEngineEventLog::Get().Num();
	UQVPSOTool* Tool = CreateWidget<UQVPSOTool>(World);
	if (!Tool)
	{
		std::printf("pso tool: it cannot be made here\n");
		return;
	}
	auto MakePreview = [World](const TCHAR* Name) {
		FActorSpawnParameters Params;
		Params.Name = FName(Name);
		return World->SpawnActor(AActor::StaticClass(), nullptr, nullptr, Params);
	};
	AActor* Character = MakePreview(TEXT("PSO_Character"));
	AActor* Effect = MakePreview(TEXT("PSO_Effect"));
	AActor* Material = MakePreview(TEXT("PSO_Material"));
	AActor* Mesh = MakePreview(TEXT("PSO_StaticMesh"));
	if (!Character || !Effect || !Material || !Mesh)
	{
		std::printf("pso tool: preview actors cannot be placed\n");
		return;
	}
	// The steps find their components by class on these actors, so the components must exist
	// before the first frame runs; the effect actor needs both kinds.
	Character->CreateDefaultSubobject<USkeletalMeshComponent>(FName(TEXT("Mesh")));
	Effect->CreateDefaultSubobject<UParticleSystemComponent>(FName(TEXT("Particle")));
	Effect->CreateDefaultSubobject<UNiagaraComponent>(FName(TEXT("Niagara")));
	Material->CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("Mesh")));
	Mesh->CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("Mesh")));
	Tool->SetPreviewActors(Character, Effect, Material, Mesh);
	Tool->Load_Characters();
	Tool->Load_Effect();
	Tool->Load_Materials();
	Tool->Load_Meshs();
	// Running frames can destroy the widget or its world, so it is reached only through a weak
	// pointer from here on, tested before each frame and again after the loop.
	TWeakObjectPtr<UQVPSOTool> Weak(Tool);
	// Each frame advances 0.1 s, so 120 s give 1200 frames; a limit of 0 still runs one.
	const int32 Frames = FMath::Max(1, int32(Seconds * 10.0f));
	for (int32 Frame = 0; Frame < Frames && Weak.IsValid(); ++Frame)
	{
		Loop->RunFrames(1, 0.1f);
		// Ends early once all four timers have stopped; otherwise the frame limit ends the loop,
		// and the report shows how far each walk came.
		if (!Weak->IsWalking(Weak->GetCharacterTimer()) && !Weak->IsWalking(Weak->GetEffectTimer()) &&
			!Weak->IsWalking(Weak->GetMaterialTimer()) && !Weak->IsWalking(Weak->GetStaticMeshTimer()))
		{
			break;
		}
	}
	if (!Weak.IsValid())
	{
		std::printf("pso tool: the world went away\n");
		return;
	}
	TArray<FString> Lines;
	Weak->GetLoadState_Log().ParseIntoArrayLines(Lines);
	for (const FString& Line : Lines)
	{
		std::printf("pso tool: %s\n", *Line);
	}
	TMap<FString, int32> Recorded;
	const TArray<FEngineEvent> Events = FEngineEventLog::Get().GetEvents();
	// Skips the events logged before this run and counts the rest by category.
	for (int32 Index = FMath::Max(0, EventsBefore); Index < Events.Num(); ++Index)
	{
		Recorded.FindOrAdd(Events[Index].Category) += 1;
	}
	for (const auto& Entry : Recorded)
	{
		std::printf("pso tool: recorded %d %s\n", Entry.Value, *Entry.Key);
	}
}

#endif
