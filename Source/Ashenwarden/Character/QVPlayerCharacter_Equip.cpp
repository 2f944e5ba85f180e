// AQVPlayerCharacter: the hero's looks. The body (mesh, materials, armour effects) follows the worn
// armour, the weapons the worn weapon, the wing the awakening level, and a dress costume reloads the
// body. The own hero reads what it wears from the player data, the other side's hero from the
// opponent record. Every look loads through the streamable manager and is applied when its load
// completes; meanwhile the previous look stays. A completion of an earlier use of the actor (it went
// back to its pool meanwhile) is dropped. Game thread only.
//
// A hero without armour (or with an armour id without rows) keeps its character row's body.
#include "Ashenwarden/Character/QVPlayerCharacter.h"

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterAssetServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/WingInfosTable.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/StreamableManager.h"

// Looks up what the hero wears, requests the assets in the background and puts them on the body
// and wing components. Most changes run in two halves: a ChangeEquip method or OnCostumeChange
// finds the rows and starts a load, and the matching OnAsync method applies the result. Each
// request captures the asset load serial and its completion compares it before touching the actor.
// Weapons skip the request: SpawnEquipWeapons hands the held ones back to the spawner and takes
// new ones in the same call. Armour swaps, costumes and the first body load share
// GetArmorSkeletalMesh, so they agree on which armour counts.
DEFINE_LOG_CATEGORY_STATIC(LogQVPlayerEquip, Log, All);

namespace
{
	// Null comes back for an unset reference, so callers can tell "nothing named" from "named but
	// not loading" by testing the reference itself. The blocking load is reached only when the
	// object is not in memory yet.
	template <typename T>
	T* Resolve(const TSoftObjectPtr<T>& Ref)
	{
		if (Ref.IsNull())
		{
			return nullptr;
		}
		T* Object = Ref.Get();
		return Object ? Object : Ref.LoadSynchronous();
	}

	// Slots 0 to min(mesh slots, materials) - 1: a loaded material, else the mesh's own.
	void ApplyMaterials(UPrimitiveComponent& Mesh, const TArray<TSoftObjectPtr<UMaterialInterface>>& Materials)
	{
		// The smaller count bounds the loop: a mesh with 3 slots and 5 materials sets slots 0 to
		// 2, and a mesh with 3 slots and 1 material sets slot 0 and leaves the other two alone.
		const int32 Num = FMath::Min(Mesh.GetNumMaterials(), Materials.Num());
		for (int32 Slot = 0; Slot < Num; ++Slot)
		{
			Mesh.SetMaterial(Slot, Resolve(Materials[Slot]));
		}
	}

	// Every component attached to the component is destroyed.
	void DestroyAttached(USceneComponent& Component)
	{
		for (USceneComponent* Child : Component.GetAttachChildren())
		{
			if (IsValid(Child))
			{
				Child->DestroyComponent();
			}
		}
	}
}

// ---- What the hero wears ------------------------------------------------------------------------

int32 AQVPlayerCharacter::WingIDForAwakenLv(int32 AwakenLv)
{
	// Levels 0 and 1 have no wing. From 2 on the id runs with the level: 2 gives 14001 and 31
	// gives 14030. 32 and above stay at 14031, the value the formula itself reaches at 32.
	if (AwakenLv < 2)
	{
		return 0;
	}
	return AwakenLv >= 32 ? 14031 : 13999 + AwakenLv;
}

// The hero's awakening level is turned into a row id, and that row's AwakenLv into the wing id.
// Missing managers, a level out of range or an unknown row all end as 0, which ChangeEquipWing
// treats as taking the wing off.
int32 AQVPlayerCharacter::GetOverrideWingIDs()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (!Tables || !Player)
	{
		return 0;
	}
	// Kept in 64 bits until the range test has passed, because narrowing first could turn a huge
	// level into a valid looking one.
	const int64 Level = TeamID_ == 1 ? int64(Player->Awaken_GetLevel()) : Player->GetOpponentPlayer().AwakenLevel;
	// An opponent's level comes from a server answer: one outside the table's ids has no row.
	if (Level < 0 || Level >= int64(MAX_int32))
	{
		return 0;
	}
	// Row ids start one above the level, so level 0 reads row 1. The test above shuts out
	// MAX_int32 itself, which keeps this addition from overflowing.
	const FAwakenInfoRow* Row = Tables->AwakenInfo_Find(int32(Level) + 1);
	return Row ? WingIDForAwakenLv(Row->AwakenLv) : 0;
}

void AQVPlayerCharacter::GetOverrideSkeletalMesh(TSoftObjectPtr<USkeletalMesh>& Mesh, TArray<TSoftObjectPtr<UMaterialInterface>>& Materials,
	TArray<TSoftObjectPtr<UEffectDataAsset>>& EffectDataAssets)
{
	// The character core's first load of a hero whose armour has no row loaded no body at all (no
	// sockets for its weapons and wing): the character row's body stands in there. The swaps ask
	// the armour alone and change nothing without one.
	Super::GetOverrideSkeletalMesh(Mesh, Materials, EffectDataAssets);
	// Must come after the base call: it overwrites the outputs only when the armour has its rows,
	// so the character row's body survives otherwise. In the other order the base call could
	// replace the armour.
	GetArmorSkeletalMesh(Mesh, Materials, EffectDataAssets);
}

void AQVPlayerCharacter::GetArmorSkeletalMesh(TSoftObjectPtr<USkeletalMesh>& Mesh, TArray<TSoftObjectPtr<UMaterialInterface>>& Materials,
	TArray<TSoftObjectPtr<UEffectDataAsset>>& EffectDataAssets) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (!Tables || !Player)
	{
		return;
	}
	// Two lookups lead to the looks: the worn id finds the info row, and that row's Name2 finds
	// the mesh, materials and effects. A miss at either step returns before an output is touched.
	const int32 ArmorID = TeamID_ == 1 ? Player->Class_GetEquipItemID() : Player->GetOpponentPlayer().ArmorID;
	const FClassInfoRow* Info = Tables->ArmorsInfo_Find(ArmorID);
	const FArmorDTRow* Looks = Info ? Tables->ArmorsDataTable_Find(Info->Name2) : nullptr;
	if (!Looks)
	{
		return;
	}
	Mesh = TSoftObjectPtr<USkeletalMesh>(Looks->SkeletalMesh);
	// The arrays may already hold the character row's entries from GetOverrideSkeletalMesh.
	// Without the reset the armour's materials would be appended behind them and land in the wrong
	// slots.
	Materials.Reset();
	for (const FString& Material : Looks->Materials)
	{
		Materials.Add(TSoftObjectPtr<UMaterialInterface>(Material));
	}
	EffectDataAssets.Reset();
	for (const FString& Effect : Looks->ArmorEffectDataAssets)
	{
		EffectDataAssets.Add(TSoftObjectPtr<UEffectDataAsset>(Effect));
	}
}

// Gives exactly one id. No player data, id 0 and an id without a row all lead to FallbackWeaponID,
// so the hero is not left without a weapon id.
TArray<int32> AQVPlayerCharacter::GetOverrideWeaponIDs()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const int32 WeaponID = !Player ? 0 : TeamID_ == 1 ? Player->Weapon_GetEquipItemID() : Player->GetOpponentPlayer().WeaponID;
	const FWeaponInfoRow* Info = Tables && WeaponID != 0 ? Tables->WeaponsInfo_Find(WeaponID) : nullptr;
	return {Info ? Info->nID : FallbackWeaponID};
}

// ---- Weapons ------------------------------------------------------------------------------------

void AQVPlayerCharacter::SpawnEquipWeapons()
{
	IQVCharacterAssetServices& Spawner = GetCharacterAssetServices();
	USkeletalMeshComponent* MeshComp = GetMesh();
	for (AWeaponBase* Weapon : EquipWeapon_)
	{
		Spawner.ReturnWeapon(Weapon);
	}
	// Emptied before the early exit below, so a weapon already handed back is not kept in the list
	// and returned a second time by the next call.
	EquipWeapon_.Empty();
	if (!MeshComp || !Spawner.HasSpawnObject())
	{
		return;
	}
	TArray<int32> IDs = GetOverrideWeaponIDs();
	// Only an override that answers with an empty list gets here, as this class's own
	// GetOverrideWeaponIDs names a weapon each time.
	if (IDs.IsEmpty())
	{
		if (const FCharacterRow* Row = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr)
		{
			IDs = Row->WeaponItemIDs;
		}
	}
	for (const int32 ID : IDs)
	{
		// An id for which the spawner gives nothing is left out, so this loop adds no null
		// entries.
		if (AWeaponBase* Weapon = Spawner.SpawnWeapon(this, MeshComp, ID))
		{
			EquipWeapon_.Add(Weapon);
		}
	}
}

void AQVPlayerCharacter::ChangeEquipWeapon()
{
	if (GetMesh())
	{
		SpawnEquipWeapons();
	}
}

// ---- Armour -------------------------------------------------------------------------------------

void AQVPlayerCharacter::ChangeEquipArmor()
{
	TSoftObjectPtr<USkeletalMesh> Mesh;
	TArray<TSoftObjectPtr<UMaterialInterface>> Materials;
	TArray<TSoftObjectPtr<UEffectDataAsset>> Effects;
	GetArmorSkeletalMesh(Mesh, Materials, Effects);
	TArray<FSoftObjectPath> Paths;
	Paths.Add(Mesh.ToSoftObjectPath());
	for (const auto& Material : Materials)
	{
		// Unset references stay in Materials, where their position is the slot number, but are
		// kept out of the request because they have no path to load.
		if (!Material.IsNull())
		{
			Paths.Add(Material.ToSoftObjectPath());
		}
	}
	for (const auto& Effect : Effects)
	{
		if (!Effect.IsNull())
		{
			Paths.Add(Effect.ToSoftObjectPath());
		}
	}
	// The weak lambda covers an actor that is gone; the serial covers one that is still alive but
	// has moved on to another use. Mesh, materials and effects are captured by value since these
	// locals end before the load does.
	const int32 Serial = GetAssetLoadSerial();
	FStreamableDelegate Done = FStreamableDelegate::CreateWeakLambda(this, [this, Serial, Mesh, Materials, Effects]() {
		if (GetAssetLoadSerial() == Serial)
		{
			OnAsyncChangeEquipArmor(Mesh, Materials, Effects);
		}
	});
	UAssetManager::GetStreamableManager().RequestAsyncLoad(Paths, MoveTemp(Done), FStreamableManager::DefaultAsyncLoadPriority, false, false,
		TEXT("ArrayDelegate"));
}

void AQVPlayerCharacter::OnAsyncChangeEquipArmor(TSoftObjectPtr<USkeletalMesh> Mesh, TArray<TSoftObjectPtr<UMaterialInterface>> Materials,
	TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets)
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	USkeletalMesh* Loaded = MeshComp ? Resolve(Mesh) : nullptr;
	if (!Loaded)
	{
		// An unset mesh is the ordinary case of a hero without an armour row and passes quietly;
		// only a named mesh that fails to load is worth a warning.
		if (!Mesh.IsNull())
		{
			UE_LOG(LogQVPlayerEquip, Warning, TEXT("%s: armour mesh \"%s\" does not load; the body stays"), *GetName(), *Mesh.ToString());
		}
		return;
	}
	// The mesh goes first because ApplyMaterials reads the slot count from the component. Done the
	// other way round, the count would be that of the old body.
	MeshComp->SetSkeletalMesh(Loaded, true);
	ApplyMaterials(*MeshComp, Materials);
	OnLoadArmorEffect(EffectDataAssets);
}

// Replaces the whole set of armour effects: the tracked ones are destroyed, then one is spawned
// for each asset that resolves. Called with an empty list it only cleans up, which is how
// OnUnloadAsyncLoad uses it.
void AQVPlayerCharacter::OnLoadArmorEffect(TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets)
{
	for (const TWeakObjectPtr<UFXSystemComponent>& Effect : ArmorEffects_)
	{
		// The pointers are weak, so an effect that has already been destroyed elsewhere simply
		// reads as null here.
		if (UFXSystemComponent* Live = Effect.Get())
		{
			Live->DestroyComponent();
		}
	}
	ArmorEffects_.Empty();
	USkeletalMeshComponent* MeshComp = GetMesh();
	if (!MeshComp)
	{
		return;
	}
	for (const auto& Ref : EffectDataAssets)
	{
		UEffectDataAsset* Data = Resolve(Ref);
		if (!Data)
		{
			// A named effect that is not there was passed over silently, hiding broken armour content.
			if (!Ref.IsNull())
			{
				UE_LOG(LogQVPlayerEquip, Warning, TEXT("%s: armour effect \"%s\" gives no effect data asset; the armour shows without it"),
					*GetName(), *Ref.ToString());
			}
			continue;
		}
		if (UFXSystemComponent* Spawned = Data->SpawnParticleSystem(MeshComp))
		{
			ArmorEffects_.Add(Spawned);
		}
	}
}

// ---- Wing ---------------------------------------------------------------------------------------

void AQVPlayerCharacter::ChangeEquipWing()
{
	const int32 WingID = GetOverrideWingIDs();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FWingInfoRow* Row = Tables && WingID != 0 ? Tables->WingInfo_Find(WingID) : nullptr;
	if (!Row)
	{
		// Taking the wing off needs no load and happens at once: effects, animation, mesh and
		// material overrides all go.
		if (WingMesh)
		{
			DestroyAttached(*WingMesh);
			WingMesh->Stop();
			WingMesh->SetSkeletalMesh(nullptr, true);
			WingMesh->EmptyOverrideMaterials();
		}
		if (USkeletalMeshComponent* MeshComp = GetMesh())
		{
			// Shows the body's own wing bone again, which OnAsyncChangeEquipWing hides while a
			// separate wing is worn.
			MeshComp->UnHideBoneByName(DefaultWingBoneName);
		}
		return;
	}
	const TSoftObjectPtr<USkeletalMesh> Mesh(Row->WingMesh);
	TArray<TSoftObjectPtr<UEffectDataAsset>> Effects;
	TArray<FSoftObjectPath> Paths;
	Paths.Add(Mesh.ToSoftObjectPath());
	for (const FString& Effect : Row->EffectDataAssetList)
	{
		Effects.Add(TSoftObjectPtr<UEffectDataAsset>(Effect));
		if (!Effect.IsEmpty())
		{
			Paths.Add(FSoftObjectPath(Effect));
		}
	}
	const int32 Serial = GetAssetLoadSerial();
	FStreamableDelegate Done = FStreamableDelegate::CreateWeakLambda(this, [this, Serial, Mesh, Effects]() {
		if (GetAssetLoadSerial() == Serial)
		{
			// No materials are passed, so ApplyMaterials has nothing to set on the wing.
			OnAsyncChangeEquipWing(Mesh, {}, Effects);
		}
	});
	UAssetManager::GetStreamableManager().RequestAsyncLoad(Paths, MoveTemp(Done), FStreamableManager::DefaultAsyncLoadPriority, false, false,
		TEXT("ArrayDelegate"));
}

void AQVPlayerCharacter::OnAsyncChangeEquipWing(TSoftObjectPtr<USkeletalMesh> Mesh, TArray<TSoftObjectPtr<UMaterialInterface>> Materials,
	TArray<TSoftObjectPtr<UEffectDataAsset>> EffectDataAssets) const
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	USkeletalMesh* Loaded = WingMesh ? Resolve(Mesh) : nullptr;
	if (!Loaded || !MeshComp)
	{
		if (WingMesh && !Mesh.IsNull())
		{
			UE_LOG(LogQVPlayerEquip, Warning, TEXT("%s: wing mesh \"%s\" does not load; the wing stays"), *GetName(), *Mesh.ToString());
		}
		return;
	}
	WingMesh->AttachToComponent(MeshComp, FAttachmentTransformRules::SnapToTargetIncludingScale, WingSocketName);
	WingMesh->SetSkeletalMesh(Loaded, true);
	// Hidden only now that the new wing has loaded; hiding it when the request starts would leave
	// the hero without any wing during the load.
	MeshComp->HideBoneByName(DefaultWingBoneName);
	ApplyMaterials(*WingMesh, Materials);
	// Wing effects are not tracked in a list like ArmorEffects_; being attached to the wing is
	// what marks them. The old ones must therefore go before the loop below spawns new ones, or
	// those would be destroyed too.
	DestroyAttached(*WingMesh);
	for (const auto& Ref : EffectDataAssets)
	{
		if (UEffectDataAsset* Data = Resolve(Ref))
		{
			Data->SpawnParticleSystem(WingMesh);
		}
	}
	UObject* Idle = StaticLoadObject(nullptr, WingIdleAnimPath);
	WingMesh->PlayAnimation(Idle, true);
}

// ---- Costume ------------------------------------------------------------------------------------

void AQVPlayerCharacter::OnCostumeChange(ECostumeKind Kind)
{
	if (Kind != ECostumeKind::Dress)
	{
		return;
	}
	TSoftObjectPtr<USkeletalMesh> Mesh;
	TArray<TSoftObjectPtr<UMaterialInterface>> Materials;
	TArray<TSoftObjectPtr<UEffectDataAsset>> Effects;
	GetArmorSkeletalMesh(Mesh, Materials, Effects);
	if (Mesh.IsNull())
	{
		return;
	}
	const int32 Serial = GetAssetLoadSerial();
	FStreamableDelegate Done = FStreamableDelegate::CreateWeakLambda(this, [this, Serial, Mesh]() {
		if (GetAssetLoadSerial() == Serial)
		{
			OnAsyncCostume(Mesh);
		}
	});
	// Only the mesh is requested, unlike in ChangeEquipArmor: OnAsyncCostume clears the material
	// overrides and uses none of the armour's materials or effects.
	UAssetManager::GetStreamableManager().RequestAsyncLoad(Mesh.ToSoftObjectPath(), MoveTemp(Done),
		FStreamableManager::DefaultAsyncLoadPriority, false, false, TEXT("SingleDelegate"));
}

void AQVPlayerCharacter::OnAsyncCostume(TSoftObjectPtr<USkeletalMesh> Mesh)
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	USkeletalMesh* Loaded = MeshComp ? Resolve(Mesh) : nullptr;
	if (!Loaded)
	{
		return;
	}
	// Overrides are cleared before the swap so that the former body's materials do not carry over
	// to the new mesh's slots. The dynamic materials are then created, and the weapons spawned
	// again, with the new body in place.
	MeshComp->EmptyOverrideMaterials();
	MeshComp->SetSkeletalMesh(Loaded, false);
	CreateDynamicMaterial();
	SpawnEquipWeapons();
}

// ---- Loading with the character core ------------------------------------------------------------

void AQVPlayerCharacter::OnLoadAsyncLoad()
{
	ChangeEquipWing();
}

void AQVPlayerCharacter::OnUnloadAsyncLoad()
{
	// An empty list destroys the tracked armour effects and spawns none.
	OnLoadArmorEffect({});
	if (WingMesh)
	{
		DestroyAttached(*WingMesh);
		WingMesh->Stop();
		WingMesh->SetSkeletalMesh(nullptr, true);
		WingMesh->EmptyOverrideMaterials();
	}
}
