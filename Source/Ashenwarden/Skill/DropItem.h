// ADropItem: the pooled drop a killed monster leaves for the items that are shown. The item itself
// was credited to the player at the kill; the drop is only its picture in the world.
//
// InitItemData sets it up right after the spawner took it from the pool (false: nothing to show,
// the caller hands it back). It hops away from the kill along a short arc (TotalDuration_ seconds,
// Height_ high, Min_MoveLength..Max_MoveLength far in a random direction), shows its grade effect
// when it is equipment or a soul, and waits. The hero picks it up by touching it (only an actor
// tagged "Player"; not before the class's AcquireLockDuration has passed), the pet through its
// behaviour tree by calling PickUp. A pick-up sends an acquire effect towards the picker, plays
// "EquipItemPickup" and adds the item to the HUD's drop log. Nobody picking it up, it goes back to
// the pool after its pooled life span of 10 seconds.
//
// While either is out of its pool it is listed with the battle stage manager (DropItemList_,
// DropEffectList_), so that a stage change can hand every live one back and the pet's drop search
// can see them. A drop destroyed with its level leaves the lists too. Game thread only.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Skill/DropAcquireEffect.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Runtime/TimerManager.h"

class AQVSpawnObject;
class UBoxComponent;
class UCurveFloat;
class UFXSystemAsset;
class UFXSystemComponent;
class UPrimitiveComponent;
class UStaticMesh;
class UStaticMeshComponent;
struct FHitResult;

// Per drop class: how long a new drop cannot be picked up by the hero's touch (0: at once).
struct FDropItemSetting
{
	float AcquireLockDuration = 0.0f;

	AW_REFLECT(AcquireLockDuration)
};

class ADropItem : public APooledActor
{
	AW_CLASS(ADropItem, APooledActor)

public:
	static const FName PickupSoundName;
	static constexpr float DefaultLifeSpan = 10.0f;

	ADropItem();
	void PostInitProperties() override;
	void Tick(float DeltaSeconds) override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// The hero's touch (bound to the box's begin-overlap event).
	void NotifyActorBeginOverlap(AActor* OtherActor);

	bool InitItemData(int32 InItemID, int64 Count);
	// Shows the pick-up (acquire effect, sound, drop log) and hands the drop back to its pool. It
	// checks neither the lock nor the set-up: the pet may take a drop at any time.
	void PickUp(AActor* Picker);

	void LoadAsyncLoad();
	void OnAsyncStaticMesh(TSoftObjectPtr<UStaticMesh> MeshToStream);
	void StartMoveAnimation();
	void UpdateMoveAnimation(float DeltaSeconds);
	void StopMoveAnimation();
	UFXSystemAsset* GetParticleTemplate(const FItemRow* ItemRow) const;
	// The end of the pick-up lock: the overlaps are cleared and taken anew, so that a hero already
	// standing on the drop touches it now.
	void ClearAndUpdateOverlapEvetn();

	// The key of Grade_ParticleTemplate_ for an item row: Grade / 4 for equipment, Grade for a soul,
	// 0 for everything else.
	static int32 GetGradeKey(const FItemRow& ItemRow);

	const FItemRow* GetItemRow() const { return bHasItemRow ? &ItemRow_ : nullptr; }
	const FDropItemDTRow* GetDropItemData() const { return bHasDropItemData ? &DropItemData_ : nullptr; }
	bool IsAcquireLockTimerActive() const;

	USceneComponent* SceneComponent = nullptr;
	UBoxComponent* BoxComponent = nullptr;
	UStaticMeshComponent* Mesh = nullptr;
	// Grade effect by grade key: effect system asset paths (soft references are kept as their paths).
	TMap<int32, FString> Grade_ParticleTemplate_;
	UFXSystemComponent* Fx_ = nullptr;
	int32 ItemID_ = 0;
	int64 ItemCount_ = 0;
	bool IsLoad_StaticMesh = false;
	bool bDataSetting = false;
	UCurveFloat* HeightCurv_ = nullptr;
	float TotalDuration_ = 2.0f;
	float Height_ = 80.0f;
	float Min_MoveLength = 50.0f;
	float Max_MoveLength = 150.0f;
	float Duration_ = 0.0f;
	FVector RandomDIr_ = FVector::ZeroVector;
	float RandomMoveLength_ = 0.0f;
	float AcquireLockTime_ = 0.0f;
	FVector FIrstOrigLocation_ = FVector::ZeroVector;
	FDropItemSetting DropItemSetting;

	AW_REFLECT(Grade_ParticleTemplate_, TotalDuration_, Height_, Min_MoveLength, Max_MoveLength, DropItemSetting)

private:
	void OnBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
		int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
	float WorldSeconds() const;

	FItemRow ItemRow_;
	bool bHasItemRow = false;
	FDropItemDTRow DropItemData_;
	bool bHasDropItemData = false;
	FTimerHandle AcquireLockTimerHandle_;
	int32 LoadSerial_ = 0;
};

// Where drops and acquire effects come from: the level spawn object's shared pool, with the classes
// its settings name (the sample's blueprint classes when it names none), the spawn transform's Z set
// to 0. Null without a spawner, a fitting class or a free object.
namespace AwDropSpawn
{
	extern const TCHAR* const DefaultDropItemClassPath;
	extern const TCHAR* const DefaultDropAcquireEffectClassPath;

	ADropItem* SpawnDropItem(AQVSpawnObject& Spawner, FTransform& Transform);
	ADropAcquireEffect* SpawnDropAcquireEffect(AQVSpawnObject& Spawner, FTransform& Transform);
	// Spawns a drop at Transform and sets it up; a drop that has nothing to show goes back at once.
	// The drop, or null.
	ADropItem* ShowDrop(const UObject* WorldContext, const FTransform& Transform, int32 ItemID, int64 Count);
	// Streams a drop row's mesh for Owner and hands it to OnLoaded, unless Owner is gone or a newer
	// request (Serial moved on) came since.
	void StreamDropMesh(UObject& Owner, const FString& MeshPath, int32& Serial, TFunction<void(TSoftObjectPtr<UStaticMesh>)> OnLoaded);
}
