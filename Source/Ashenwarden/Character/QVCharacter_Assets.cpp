// AQVCharacter: the asynchronous load of a character's assets and its skill tables.
//
// Every request goes through the engine's streamable manager at priority 0, not stalled, its handle
// not kept ("ArrayDelegate" for a list of paths, "SingleDelegate" for one). A completion is bound
// weakly to the character and carries copies of the references it was made for, and the serial of
// the use it belongs to: a completion that arrives after the character was unloaded (returned to its
// pool, or initialised again) is dropped, so that a re-used actor never takes the previous
// character's montages or completes on them.
//
// A reference that does not resolve, or resolves to an object of another class, counts as missing:
// one error names the character's row and the path, and the completion goes on as for a missing
// asset. A montage-map entry with an empty path is a data error of the row: it is left out (one
// error) and the load goes on, so that the character still gets its skills, AI, capsule, scale and
// place. When the floor query finds no walkable floor below the character, it stays where it was
// spawned.
//
// The character is complete when the mesh, anim instance, AI controller, montage and skill-montage
// flags are all set; sounds and the blood effect are not waited for. Unloading clears all five
// flags and the montage, sound and skill maps. Game thread only.
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVAIController.h"

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterAssetServices.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/AIController.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/FXSystem.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVCharacterAssets, Log, All);

namespace
{
	// The DataTable row of a character row: its KeyName, or its Name when that is empty.
	FName AssetRowName(const FCharacterRow& Row)
	{
		return Row.KeyName.IsNone() ? Row.Name : Row.KeyName;
	}

	// What a path names, found among the loaded objects or loaded now; null when nothing loads.
	UObject* ResolvePath(const FString& Path)
	{
		if (Path.IsEmpty())
		{
			return nullptr;
		}
		UObject* Object = StaticFindObject(nullptr, Path);
		return Object ? Object : StaticLoadObject(nullptr, Path);
	}

	template <typename T>
	TArray<FSoftObjectPath> PathsOf(const TArray<TSoftObjectPtr<T>>& Refs)
	{
		TArray<FSoftObjectPath> Paths;
		for (const TSoftObjectPtr<T>& Ref : Refs)
		{
			Paths.Add(Ref.ToSoftObjectPath());
		}
		return Paths;
	}
}

// ---- Resolving ----------------------------------------------------------------------------------

namespace
{
	// The label of a character in the load's errors: its id and its DataTable row.
	FString CharacterLabel(const AQVCharacter& Character)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FCharacterRow* Row = Tables ? Tables->CharacterTable_Find(Character.CharacterID_) : nullptr;
		return FString::Printf(TEXT("character %d (row %s)"), Character.CharacterID_, Row ? *AssetRowName(*Row).ToString() : TEXT("?"));
	}

	// The object of a reference when it is of class T; an error naming the character, what the
	// reference is for and its path otherwise. An empty reference resolves to nothing, silently.
	template <typename T>
	T* ResolveAs(const AQVCharacter& Character, const TSoftObjectPtr<T>& Ref, const TCHAR* What)
	{
		if (Ref.IsNull())
		{
			return nullptr;
		}
		UObject* Object = ResolvePath(Ref.ToString());
		T* Typed = Cast<T>(Object);
		if (!Typed)
		{
			UE_LOG(LogQVCharacterAssets, Error, TEXT("%s: %s \"%s\" %s; it counts as missing"), *CharacterLabel(Character), What,
				*Ref.ToString(), Object ? *FString::Printf(TEXT("is a %s, not a %s"), *Object->GetClass()->GetName(), *T::StaticClass()->GetName())
										: TEXT("does not load"));
		}
		return Typed;
	}

	// The class of a class reference when it derives from Base; an error otherwise.
	template <typename T>
	UClass* ResolveClassAs(const AQVCharacter& Character, const TSoftClassPtr<T>& Ref, UClass* Base, const TCHAR* What)
	{
		if (Ref.IsNull())
		{
			return nullptr;
		}
		UClass* Class = StaticFindClass(nullptr, Ref.ToString());
		Class = Class ? Class : StaticLoadClass(nullptr, nullptr, Ref.ToString());
		if (!Class || !Class->IsChildOf(Base))
		{
			UE_LOG(LogQVCharacterAssets, Error, TEXT("%s: %s \"%s\" %s; it counts as missing"), *CharacterLabel(Character), What,
				*Ref.ToString(), Class ? *FString::Printf(TEXT("is no %s"), *Base->GetName()) : TEXT("does not load"));
			return nullptr;
		}
		return Class;
	}

	// Requests the paths; the completion runs on a later frame while the character lives and is
	// still in the use that asked.
	template <typename FCompletion>
	void RequestFor(AQVCharacter* Character, const TArray<FSoftObjectPath>& Paths, bool bSingle, FCompletion&& Completion)
	{
		const int32 Serial = Character->GetAssetLoadSerial();
		FStreamableDelegate Delegate = FStreamableDelegate::CreateWeakLambda(Character,
			[Character, Serial, Done = std::forward<FCompletion>(Completion)]() {
				if (Character->GetAssetLoadSerial() != Serial)
				{
					UE_LOG(LogQVCharacterAssets, Verbose, TEXT("%s: a completion of an earlier use is dropped"), *Character->GetName());
					return;
				}
				Done();
			});
		FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
		if (bSingle && Paths.Num() == 1)
		{
			Streamable.RequestAsyncLoad(Paths[0], MoveTemp(Delegate), FStreamableManager::DefaultAsyncLoadPriority, false, false,
				TEXT("SingleDelegate"));
		}
		else
		{
			Streamable.RequestAsyncLoad(Paths, MoveTemp(Delegate), FStreamableManager::DefaultAsyncLoadPriority, false, false,
				TEXT("ArrayDelegate"));
		}
	}
}

// ---- Requests -----------------------------------------------------------------------------------

void AQVCharacter::LoadAsyncLoad()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Row = Tables ? Tables->CharacterTable_Find(CharacterID_) : nullptr;
	const FCharacterDTRow* DTRow = Row ? Tables->CharacterDataTable_Find(AssetRowName(*Row)) : nullptr;
	if (!DTRow)
	{
		if (Tables)
		{
			UE_LOG(LogQVCharacterAssets, Error, TEXT("Character %d: %s; nothing is loaded"), CharacterID_,
				Row ? *FString::Printf(TEXT("DT_Characters has no row %s"), *AssetRowName(*Row).ToString())
					: TEXT("the characters table has no row of it"));
		}
		return;
	}
	++AssetLoadSerial_;

	// 2. The row's physics and the walk speed.
	CharacterDTRow_ = DTRow;
	Immunities_ = DTRow->Immunities;
	CanBodyExplosion_ = DTRow->CanBodyExplosion;
	AlwaysBodyExplosion_ = DTRow->AlwaysBodyExplosion;
	PhyMaterialType_ = DTRow->PhyMaterialType;
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement)
	{
		Movement->MaxWalkSpeed = Row->MoveSpeed;
	}

	// 3. The mesh, its materials and the armour effects, in one request.
	{
		TSoftObjectPtr<USkeletalMesh> Mesh;
		TArray<TSoftObjectPtr<UMaterialInterface>> Materials;
		TArray<TSoftObjectPtr<UEffectDataAsset>> Effects;
		GetOverrideSkeletalMesh(Mesh, Materials, Effects);
		TArray<FSoftObjectPath> Paths;
		Paths.Add(Mesh.ToSoftObjectPath());
		Paths.Append(PathsOf(Materials));
		Paths.Append(PathsOf(Effects));
		RequestFor(this, Paths, false, [this, Mesh, Materials, Effects]() { OnAsyncSkeletalMesh(Mesh, Materials, Effects); });
	}

	// 4. The anim instance class.
	{
		const TSoftClassPtr<UAnimInstance> AnimClass(DTRow->AnimInstance);
		RequestFor(this, {AnimClass.ToSoftObjectPath()}, true, [this, AnimClass]() { OnAsyncAnimInstance(AnimClass); });
	}

	// 5. The montages: the map's entries in order, then the attack montage. An entry without a path
	// is left out.
	{
		TMap<ECharacterMontage, TSoftObjectPtr<UAnimMontage>> Montages;
		TArray<FSoftObjectPath> Paths;
		for (const auto& Entry : DTRow->Montages)
		{
			if (Entry.Value.IsEmpty())
			{
				UE_LOG(LogQVCharacterAssets, Error, TEXT("%s: montage %s has no path; it is left out"), *CharacterLabel(*this),
					*StaticEnum<ECharacterMontage>()->GetNameStringByValue(int64(Entry.Key)));
				continue;
			}
			Montages.Add(Entry.Key, TSoftObjectPtr<UAnimMontage>(Entry.Value));
			Paths.Add(FSoftObjectPath(Entry.Value));
		}
		const TSoftObjectPtr<UAnimMontage> Attack(DTRow->AttackMontage);
		if (!Attack.IsNull())
		{
			Paths.Add(Attack.ToSoftObjectPath());
		}
		if (Paths.IsEmpty())
		{
			OnAsyncAnimMontage(Montages, Attack);
		}
		else
		{
			RequestFor(this, Paths, false, [this, Montages, Attack]() { OnAsyncAnimMontage(Montages, Attack); });
		}
	}

	// 6. The skills.
	UpdateSKillData();

	// 7. The AI controller class.
	if (UseAIController_ && !Row->AIName.IsNone())
	{
		TSoftClassPtr<AQVAIController> AIClass;
		if (const FAIControllerDTRow* AIRow = Tables->AIControllerDataTable_Find(Row->AIName))
		{
			AIClass = TSoftClassPtr<AQVAIController>(AIRow->AIController);
		}
		else
		{
			UClass* Default = GetGameServices().GetDefaultAIControllerClass();
			UE_LOG(LogQVCharacterAssets, Error, TEXT("%s: DT_AIController has no row %s; %s"), *CharacterLabel(*this), *Row->AIName.ToString(),
				Default ? TEXT("the default AI controller is used") : TEXT("it gets no AI controller"));
			if (Default && Default->IsChildOf(AAIController::StaticClass()) && !Default->GetAssetPath().IsEmpty())
			{
				AIClass = TSoftClassPtr<AQVAIController>(Default->GetAssetPath());
			}
		}
		RequestFor(this, {AIClass.ToSoftObjectPath()}, true, [this, AIClass]() { OnAsyncAIController(AIClass); });
	}
	else
	{
		IsLoad_AIController = true;
	}

	// 8. The blood effect.
	if (!DTRow->BloodFx.IsEmpty())
	{
		const TSoftObjectPtr<UParticleSystem> Blood(DTRow->BloodFx);
		RequestFor(this, {Blood.ToSoftObjectPath()}, true, [this, Blood]() { OnAsyncParticle(Blood, &BloodFx_); });
	}
	else
	{
		BloodFx_ = nullptr;
	}

	// 9. to 12. Mesh placement, capsule, scale and the floor below.
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		MeshComp->SetRelativeLocationAndRotation(DTRow->SkeletalMeshLocation, MeshComp->GetRelativeRotation());
	}
	UCapsuleComponent* Capsule = GetCapsuleComponent();
	if (Capsule)
	{
		Capsule->SetCapsuleSize(Capsule->GetUnscaledCapsuleRadius(), DTRow->CapsuleHalfHeight, true);
		Capsule->SetCapsuleSize(DTRow->CapsuleRadius, Capsule->GetUnscaledCapsuleHalfHeight(), true);
	}
	const float Scale = Row->Scale * Factor_;
	SetActorScale3D(FVector(Scale, Scale, Scale));
	if (Movement && Capsule)
	{
		const float HalfHeight = Scale * DTRow->CapsuleHalfHeight;
		const FVector Root = GetActorLocation();
		const FVector ComponentScale = Capsule->GetComponentScale();
		const float SweepRadius = Capsule->GetUnscaledCapsuleRadius() * float(FMath::Min(ComponentScale.X, ComponentScale.Y));
		FFindFloorResult Floor;
		Movement->ComputeFloorDist(FVector(Root.X, Root.Y, HalfHeight + 10.0f), HalfHeight + 15.0f, HalfHeight + 20.0f, Floor, SweepRadius);
		if (Floor.bBlockingHit && Floor.bWalkableFloor)
		{
			SetActorLocation(Floor.HitResult.Location, false, nullptr, ETeleportType::None);
		}
	}

	// 13. Blend and weight.
	DefaultDamageMotionBlend_ = DTRow->DamagAnimBlendRate;
	Weight_ = DTRow->Weight;
	if (Movement)
	{
		Movement->Mass = DTRow->Weight;
	}

	// 14. and 15. Sounds (not waited for).
	{
		TMap<ECharState, TSoftObjectPtr<USoundCue>> Sounds;
		TArray<FSoftObjectPath> Paths;
		for (const auto& Entry : DTRow->StateSounds)
		{
			Sounds.Add(Entry.Key, TSoftObjectPtr<USoundCue>(Entry.Value));
			Paths.Add(FSoftObjectPath(Entry.Value));
		}
		if (Paths.IsEmpty())
		{
			OnAsyncStateSounds(Sounds);
		}
		else
		{
			RequestFor(this, Paths, false, [this, Sounds]() { OnAsyncStateSounds(Sounds); });
		}
	}
	if (!DTRow->SatisfactionSound.IsEmpty())
	{
		const TSoftObjectPtr<USoundCue> Satisfaction(DTRow->SatisfactionSound);
		RequestFor(this, {Satisfaction.ToSoftObjectPath()}, true, [this, Satisfaction]() { OnAsyncSatisfactionSound(Satisfaction); });
	}
	else
	{
		SatisfactionSound_ = nullptr;
	}

	OnLoadAsyncLoad();
}

void AQVCharacter::GetOverrideSkeletalMesh(TSoftObjectPtr<USkeletalMesh>& Mesh, TArray<TSoftObjectPtr<UMaterialInterface>>& ChangeMaterals,
	TArray<TSoftObjectPtr<UEffectDataAsset>>& EffectDataAssets)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Row = Tables ? Tables->CharacterTable_Find(CharacterID_) : nullptr;
	const FCharacterDTRow* DTRow = Row ? Tables->CharacterDataTable_Find(AssetRowName(*Row)) : nullptr;
	if (!DTRow)
	{
		return;
	}
	if (Mesh.IsNull())
	{
		Mesh = TSoftObjectPtr<USkeletalMesh>(DTRow->SkeletalMesh);
	}
	ChangeMaterals.Reset();
	for (const FString& Material : DTRow->ChangeMaterals)
	{
		ChangeMaterals.Add(TSoftObjectPtr<UMaterialInterface>(Material));
	}
}

void AQVCharacter::UpdateSKillData()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Row = Tables ? Tables->CharacterTable_Find(CharacterID_) : nullptr;
	if (!Row)
	{
		return;
	}
	SkillTables_.Empty();
	NextSkillTime_.Empty();
	StartSkillTime_.Empty();
	TMap<int32, TSoftObjectPtr<UAnimMontage>> Montages;
	TArray<FSoftObjectPath> Paths;

	const UWorld* World = GetWorld();
	const float Start = float((World ? World->GetTimeSeconds() : 0.0) + GetGameServices().GetStageStartFirstSkillDelay());
	const float FirstFactor = GetGameServices().GetFistSkillDelayFactor();
	for (const int32 SkillID : Row->SkillIDs)
	{
		// The id is the skills table's key; a row listing a skill by its skill id finds its first
		// awaken level.
		const FSkillRow* Skill = Tables->SkillTable_Find(SkillID);
		Skill = Skill ? Skill : Tables->SkillTable_Find_BySkillID(SkillID, 1);
		const FSkillDTRow* Looks = Skill ? Tables->SkillDataTable_Find(Skill->DataName) : nullptr;
		if (!Looks)
		{
			UE_LOG(LogQVCharacterAssets, Error, TEXT("%s: skill %d %s; it is left out"), *CharacterLabel(*this), SkillID,
				Skill ? *FString::Printf(TEXT("names no DT_Skills row %s"), *Skill->DataName.ToString()) : TEXT("has no skills-table row"));
			continue;
		}
		SkillTables_.Add(SkillID, *Skill);
		StartSkillTime_.Add(SkillID, Start);
		NextSkillTime_.Add(SkillID, FirstFactor * Skill->CoolTime + Start);
		Montages.Add(SkillID, TSoftObjectPtr<UAnimMontage>(Looks->SkillMontage));
		if (!Looks->SkillMontage.IsEmpty())
		{
			Paths.Add(FSoftObjectPath(Looks->SkillMontage));
		}
	}
	if (Paths.IsEmpty())
	{
		OnAsyncSkillMontage(Montages);
	}
	else
	{
		RequestFor(this, Paths, false, [this, Montages]() { OnAsyncSkillMontage(Montages); });
	}
}

// ---- Completions --------------------------------------------------------------------------------

void AQVCharacter::OnAsyncSkeletalMesh(TSoftObjectPtr<USkeletalMesh> Stream_SkeletalMesh, TArray<TSoftObjectPtr<UMaterialInterface>> ChangeMaterals,
	TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets)
{
	if (IsLoad_SkeletalMesh)
	{
		return;
	}
	IsLoad_SkeletalMesh = true;
	USkeletalMeshComponent* MeshComp = GetMesh();
	USkeletalMesh* Mesh = MeshComp ? ResolveAs(*this, Stream_SkeletalMesh, TEXT("skeletal mesh")) : nullptr;
	if (!Mesh)
	{
		return;
	}
	MeshComp->SetSkeletalMesh(Mesh, true);
	const int32 NumSlots = FMath::Min(MeshComp->GetNumMaterials(), ChangeMaterals.Num());
	for (int32 Slot = 0; Slot < NumSlots; ++Slot)
	{
		if (ChangeMaterals[Slot].IsNull())
		{
			continue;
		}
		UObject* Object = ResolvePath(ChangeMaterals[Slot].ToString());
		if (!Object)
		{
			UE_LOG(LogQVCharacterAssets, Error, TEXT("%s: material %d \"%s\" does not load; the slot keeps the mesh's"), *CharacterLabel(*this),
				Slot, *ChangeMaterals[Slot].ToString());
			continue;
		}
		MeshComp->SetMaterial(Slot, Cast<UMaterialInterface>(Object));
	}
	OnLoadArmorEffect(EffectDataAssets);
	CreateDynamicMaterial();

	IQVCharacterAssetServices& Spawner = GetCharacterAssetServices();
	if (!Spawner.HasSpawnObject())
	{
		return;
	}
	TArray<int32> WeaponIDs = GetOverrideWeaponIDs();
	if (WeaponIDs.IsEmpty())
	{
		if (const FCharacterRow* Row = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr)
		{
			WeaponIDs = Row->WeaponItemIDs;
		}
	}
	for (const int32 WeaponID : WeaponIDs)
	{
		if (AWeaponBase* Weapon = Spawner.SpawnWeapon(this, MeshComp, WeaponID))
		{
			EquipWeapon_.Add(Weapon);
		}
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (const FCharacterRow* Row = Tables ? Tables->CharacterTable_Find(CharacterID_) : nullptr)
	{
		const float Scale = Row->Scale * Factor_;
		SetActorScale3D(FVector(Scale, Scale, Scale));
	}
}

void AQVCharacter::OnAsyncAnimInstance(TSoftClassPtr<UAnimInstance> Stream_AnimInst)
{
	IsLoad_AnimInstance = true;
	USkeletalMeshComponent* MeshComp = GetMesh();
	if (!MeshComp || !ResolveClassAs(*this, Stream_AnimInst, UAnimInstance::StaticClass(), TEXT("anim instance")))
	{
		return;
	}
	if (UClass* Class = StaticLoadClass(UAnimInstance::StaticClass(), nullptr, Stream_AnimInst.ToString()))
	{
		MeshComp->SetAnimInstanceClass(Class);
		// The new instance learns its mesh, so its notifies reach this character.
		if (UAnimInstance* Anim = MeshComp->GetAnimInstance<UAnimInstance>())
		{
			Anim->InitializeAnimation(MeshComp, MeshComp);
		}
	}
}

void AQVCharacter::OnAsyncAnimMontage(TMap<ECharacterMontage, TSoftObjectPtr<UAnimMontage>> Stream_AnimMontage,
	TSoftObjectPtr<UAnimMontage> Stream_AttackMontage)
{
	IsLoad_AnimMontage = true;
	AnimMontages_.Empty();
	for (const auto& Entry : Stream_AnimMontage)
	{
		UAnimMontage* Montage = ResolveAs(*this, Entry.Value, TEXT("montage"));
		if (!Montage)
		{
			return;
		}
		AnimMontages_.Add(Entry.Key, Montage);
	}
	if (UAnimMontage* Attack = ResolveAs(*this, Stream_AttackMontage, TEXT("attack montage")))
	{
		AnimMontages_.Add(ECharacterMontage::Attack01, Attack);
		AnimMontage_PreLoadData(Attack);
		const float Length = Attack->CalculateSequenceLength();
		DefaultAttackLength_ = Attack->RateScale != 1.0f ? Length / Attack->RateScale : Length;
		DefaultAttackDPS_ = DefaultAttackLength_ > 1e-8f ? 1.0f / DefaultAttackLength_ : 1.0f;
	}
	else
	{
		DefaultAttackLength_ = 1.0f;
		DefaultAttackDPS_ = 1.0f;
	}
}

void AQVCharacter::OnAsyncAIController(TSoftClassPtr<AQVAIController> Stream_AIController)
{
	IsLoad_AIController = true;
	UClass* Class = ResolveClassAs(*this, Stream_AIController, AAIController::StaticClass(), TEXT("AI controller"));
	if (AController* Current = GetController())
	{
		if (Class && Current->GetClass() == Class)
		{
			RunAI();
			return;
		}
		if (AAIController* AI = Cast<AAIController>(Current))
		{
			AI->PawnPendingDestroy(this);
		}
	}
	UWorld* World = GetWorld();
	if (!Class || !World)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	Params.ObjectFlags = EObjectFlags(Params.ObjectFlags | RF_Transient);
	const FVector Location = GetActorLocation();
	const FRotator Rotation = GetActorRotation();
	if (AController* Spawned = World->SpawnActor<AController>(Class, Location, Rotation, Params))
	{
		Spawned->Possess(this);
	}
}

void AQVCharacter::OnAsyncParticle(TSoftObjectPtr<UParticleSystem> Particle, UParticleSystem** Out)
{
	if (Out)
	{
		*Out = ResolveAs(*this, Particle, TEXT("particle system"));
	}
}

void AQVCharacter::OnAsyncStateSounds(TMap<ECharState, TSoftObjectPtr<USoundCue>> StateSounds)
{
	StateSounds_.Empty();
	for (const auto& Entry : StateSounds)
	{
		USoundCue* Sound = ResolveAs(*this, Entry.Value, TEXT("state sound"));
		if (!Sound)
		{
			return;
		}
		StateSounds_.Add(Entry.Key, Sound);
	}
}

void AQVCharacter::OnAsyncSatisfactionSound(TSoftObjectPtr<USoundCue> SatisfactionSound)
{
	SatisfactionSound_ = ResolveAs(*this, SatisfactionSound, TEXT("satisfaction sound"));
}

void AQVCharacter::OnAsyncSkillMontage(TMap<int32, TSoftObjectPtr<UAnimMontage>> Stream_SkillMontage)
{
	IsLoad_SkillMontage = true;
	SkillAnimMontages_.Empty();
	for (const auto& Entry : Stream_SkillMontage)
	{
		if (UAnimMontage* Montage = ResolveAs(*this, Entry.Value, TEXT("skill montage")))
		{
			SkillAnimMontages_.Add(Entry.Key, Montage);
			AnimMontage_PreLoadData(Montage);
		}
	}
}

void AQVCharacter::AnimMontage_PreLoadData(UAnimMontage* Montage) const
{
	IQVCharacterAssetServices& Spawner = GetCharacterAssetServices();
	if (!Montage || !Spawner.HasSpawnObject())
	{
		return;
	}
	for (const FAnimNotifyEvent& Event : Montage->Notifies)
	{
		if (const UAnimNotify* Notify = Event.Notify.Get())
		{
			Spawner.PreLoadNotify(*Notify);
		}
	}
}

bool AQVCharacter::IsLoadAsyncLoad() const
{
	return IsLoad_SkeletalMesh && IsLoad_AnimInstance && IsLoad_AIController && IsLoad_AnimMontage && IsLoad_SkillMontage;
}

void AQVCharacter::OnLoadAsyncLoad() {}
void AQVCharacter::OnUnloadAsyncLoad() {}

// ---- Unloading ----------------------------------------------------------------------------------

void AQVCharacter::StopControllerAI()
{
	if (AQVAIController* AI = Cast<AQVAIController>(GetController()))
	{
		AI->StopAI();
	}
	else if (AAIController* Other = Cast<AAIController>(GetController()))
	{
		Other->StopMovement();
	}
}

void AQVCharacter::UnloadAsyncLoad()
{
	// Completions still on their way belong to this use.
	++AssetLoadSerial_;
	StopControllerAI();
	if (CharacterMesEffect)
	{
		CharacterMesEffect->ClearData();
	}
	if (CharacterStatus)
	{
		CharacterStatus->ClearStatusData();
	}
	if (BuffComponent)
	{
		BuffComponent->ClearData();
	}
	IQVCharacterAssetServices& Spawner = GetCharacterAssetServices();
	for (AWeaponBase* Weapon : EquipWeapon_)
	{
		Spawner.ReturnWeapon(Weapon);
	}
	EquipWeapon_.Empty();
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		MeshComp->SetAnimInstanceClass(nullptr);
		MeshComp->SetSkeletalMesh(nullptr, true);
		// The dynamic materials this use made on the mesh go with it: the next use makes its own.
		MeshComp->EmptyOverrideMaterialsAndDestroyOwnDynamics();
	}
	OnUnloadAsyncLoad();
	IsLoad_AnimInstance = false;
	IsLoad_Completed_ = false;
	IsLoad_SkeletalMesh = false;
	// The next use waits for all of its own loads.
	IsLoad_AIController = false;
	IsLoad_AnimMontage = false;
	IsLoad_SkillMontage = false;
	AnimMontages_.Empty();
	SkillAnimMontages_.Empty();
	StateSounds_.Empty();
	SatisfactionSound_ = nullptr;
	BloodFx_ = nullptr;
	DefaultAttackLength_ = 1.0f;
	DefaultAttackDPS_ = 1.0f;
	SkillTables_.Empty();
	StartSkillTime_.Empty();
	NextSkillTime_.Empty();
}
