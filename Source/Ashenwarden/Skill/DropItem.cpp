/*
 * Shows a drop in the world and turns a touch into a pick-up. ShowDrop takes an actor from the
 * spawner's pool, and InitItemData copies the table rows, requests the mesh, starts the hop and
 * arms the touch lock. The tick then moves the drop along its arc, while the box's overlap event
 * leads to PickUp, which sends off an acquire effect and returns the drop to its pool. PoolEndPlay
 * clears what that use left behind. The AwDropSpawn helpers find the classes for drops and acquire
 * effects and stream the meshes of both.
 */
#include "Ashenwarden/Skill/DropItem.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVDropServices.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/FXSystem.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"
#include "Engine/Physics/StaticMeshComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogDropItem, Log, All);

const FName ADropItem::PickupSoundName(TEXT("EquipItemPickup"));

namespace
{
	const FName& DropItemTag()
	{
		static const FName Tag(TEXT("DropItem"));
		return Tag;
	}

	const FName& PlayerTag()
	{
		static const FName Tag(TEXT("Player"));
		return Tag;
	}
}

ADropItem::ADropItem()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
	LifeSpanPool = DefaultLifeSpan;
}

void ADropItem::PostInitProperties()
{
	Super::PostInitProperties();
	// Added ahead of the template test, so templates carry the tag too; AddUnique keeps it single
	// where it is already present.
	Tags.AddUnique(DropItemTag());
	if (IsTemplate())
	{
		return;
	}
	SceneComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	SetRootComponent(SceneComponent);
	BoxComponent = CreateDefaultSubobject<UBoxComponent>(TEXT("BoxComponent"));
	if (BoxComponent)
	{
		BoxComponent->SetupAttachment(SceneComponent);
		BoxComponent->SetBoxExtent(FVector(20.0, 20.0, 30.0), false);
		BoxComponent->SetCollisionProfileName(FName(TEXT("DropItem")), false);
		BoxComponent->SetGenerateOverlapEvents(true);
		BoxComponent->bCanCharacterStepUpOn = false;
		BoxComponent->SetCanEverAffectNavigation(false);
		// Bound once per instance, not once per use, so the binding outlasts each trip through the
		// pool and NotifyActorBeginOverlap has to check whether the drop is in use.
		BoxComponent->OnComponentBeginOverlap.AddUObject(this, &ADropItem::OnBoxBeginOverlap);
	}
	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
	if (Mesh)
	{
		Mesh->SetupAttachment(BoxComponent ? static_cast<USceneComponent*>(BoxComponent) : SceneComponent);
		Mesh->SetCollisionProfileName(FName(TEXT("NoCollision")), false);
		Mesh->SetGenerateOverlapEvents(false);
		Mesh->SetCanEverAffectNavigation(false);
	}
}

float ADropItem::WorldSeconds() const
{
	const UWorld* World = GetWorld();
	return World ? float(World->GetTimeSeconds()) : 0.0f;
}

// ---- Set-up -------------------------------------------------------------------------------------

bool ADropItem::InitItemData(int32 InItemID, int64 Count)
{
	if (!GetBattleStageServices().GetStageRow())
	{
		return false;
	}
	ItemID_ = InItemID;
	ItemCount_ = Count;
	// The rows of the last use stay in ItemRow_ and DropItemData_ until overwritten, and these
	// flags are what hides them. Clearing both before the look-ups keeps a failed look-up from
	// exposing the previous item.
	bHasItemRow = false;
	bHasDropItemData = false;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// The look-up has two steps: the item ID gives the item row, whose DropItemRowName gives the
	// row with the mesh. A gap in either returns false before a load, hop or timer has started, so
	// the caller only has to hand the actor back.
	const FItemRow* ItemRow = Tables ? Tables->ItemTable_Find(InItemID) : nullptr;
	if (!ItemRow || ItemRow->DropItemRowName.IsNone())
	{
		return false;
	}
	const FDropItemDTRow* Row = Tables->DropItemDataTable_Find(ItemRow->DropItemRowName);
	if (!Row)
	{
		return false;
	}
	ItemRow_ = *ItemRow;
	bHasItemRow = true;
	DropItemData_ = *Row;
	bHasDropItemData = true;

	LoadAsyncLoad();
	StartMoveAnimation();
	// Touches are refused until this is set, so an overlap reported at the spawn cannot pick up a
	// drop that has no item yet.
	bDataSetting = true;

	const float Lock = DropItemSetting.AcquireLockDuration;
	if (Lock > 0.0f)
	{
		// The lock has two halves: this time makes NotifyActorBeginOverlap refuse touches, and the
		// timer retakes the overlaps when it runs out. With a lock of 0.5 set at world time 12.0,
		// touches before 12.5 are ignored.
		AcquireLockTime_ = WorldSeconds() + Lock;
		if (UWorld* World = GetWorld(); World && World->GetGameInstance())
		{
			World->GetTimerManager().SetTimer(AcquireLockTimerHandle_, this, &ADropItem::ClearAndUpdateOverlapEvetn, Lock, false);
		}
	}
	return true;
}

bool ADropItem::IsAcquireLockTimerActive() const
{
	const UWorld* World = GetWorld();
	return World && World->GetGameInstance() && World->GetTimerManager().IsTimerActive(AcquireLockTimerHandle_);
}

void ADropItem::LoadAsyncLoad()
{
	if (!bHasDropItemData)
	{
		return;
	}
	IsLoad_StaticMesh = false;
	AwDropSpawn::StreamDropMesh(*this, DropItemData_.StaticMesh_DropItem, LoadSerial_,
		[this](TSoftObjectPtr<UStaticMesh> Soft) { OnAsyncStaticMesh(Soft); });
}

void ADropItem::OnAsyncStaticMesh(TSoftObjectPtr<UStaticMesh> MeshToStream)
{
	IsLoad_StaticMesh = true;
	if (UStaticMesh* Loaded = MeshToStream.Get(); Mesh && Loaded)
	{
		Mesh->SetStaticMesh(Loaded);
	}
}

// ---- The hop ------------------------------------------------------------------------------------

void ADropItem::StartMoveAnimation()
{
	SetActorTickEnabled(true);
	// The hop starts from wherever the actor stands now, so the spawn transform must be applied
	// before InitItemData runs.
	FIrstOrigLocation_ = GetRootComponent() ? GetActorLocation() : FVector::ZeroVector;
	// Length and direction are drawn once per use, which keeps the arc steady from tick to tick.
	// With the default range a draw of 0.5 gives 50 + 100 * 0.5 = 100 units; a direction draw of
	// 0.25 turns the X axis by 90 degrees about Z, so the direction stays level.
	RandomMoveLength_ = Min_MoveLength + (Max_MoveLength - Min_MoveLength) * FMath::FRand();
	Duration_ = 0.0f;
	RandomDIr_ = FVector(1.0, 0.0, 0.0).RotateAngleAxis(double(FMath::FRand() * 360.0f), FVector(0.0, 0.0, 1.0));
}

void ADropItem::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdateMoveAnimation(DeltaSeconds);
}

void ADropItem::UpdateMoveAnimation(float DeltaSeconds)
{
	Duration_ += DeltaSeconds;
	if (Duration_ >= TotalDuration_)
	{
		// Pinning the time and carrying on gives one last placement at T = 1, so a long frame
		// neither overshoots nor leaves the drop short of its full length.
		Duration_ = TotalDuration_;
		StopMoveAnimation();
	}
	const float T = TotalDuration_ > 0.0f ? FMath::Clamp(Duration_ / TotalDuration_, 0.0f, 1.0f) : 1.0f;
	const double Along = double(RandomMoveLength_) * double(T);
	// A curve scales Height_ by its value at T. Without one the height is a straight rise and
	// fall: with Height_ 80 it is 40 at T = 0.25, 80 at 0.5 and 0 again at 1.
	const float H = HeightCurv_ ? HeightCurv_->GetFloatValue(T) * Height_ : 2.0f * Height_ * (T <= 0.5f ? T : 1.0f - T);
	FVector Location = FIrstOrigLocation_ + RandomDIr_ * Along;
	Location.Z = FIrstOrigLocation_.Z + RandomDIr_.Z * Along + double(H);
	SetActorLocation(Location, false);
}

void ADropItem::StopMoveAnimation()
{
	SetActorTickEnabled(false);
	if (!bHasItemRow)
	{
		return;
	}
	switch (ItemRow_.Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::SOUL:
	case EItemCategory::ARMOR:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
		if (UNiagaraSystem* Template = Cast<UNiagaraSystem>(GetParticleTemplate(&ItemRow_)); Template && Mesh)
		{
			Fx_ = UNiagaraFunctionLibrary::SpawnSystemAttached(Template, Mesh, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator,
				FVector(1.0, 1.0, 1.0), EAttachLocation::KeepRelativeOffset, true, ENCPoolMethod::AutoRelease, true, true);
		}
		break;
	default: break;
	}
}

int32 ADropItem::GetGradeKey(const FItemRow& ItemRow)
{
	// Integer division puts four equipment grades under one key: 0 to 3 give 0, 4 to 7 give 1.
	// Souls use the same map undivided, so a weapon of grade 6 and a soul of grade 1 share an
	// entry.
	switch (ItemRow.Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::ARMOR:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT: return ItemRow.Grade / 4;
	case EItemCategory::SOUL: return ItemRow.Grade;
	default: return 0;
	}
}

UFXSystemAsset* ADropItem::GetParticleTemplate(const FItemRow* ItemRow) const
{
	if (!ItemRow)
	{
		return nullptr;
	}
	const FString* Path = Grade_ParticleTemplate_.Find(GetGradeKey(*ItemRow));
	if (!Path || Path->IsEmpty())
	{
		return nullptr;
	}
	// The load blocks until the asset is there, because StopMoveAnimation spawns the effect
	// straight away. The cast below turns an effect asset of another kind into null.
	UFXSystemAsset* Asset = TSoftObjectPtr<UFXSystemAsset>(*Path).LoadSynchronous();
	return Cast<UNiagaraSystem>(Asset) ? Asset : nullptr;
}

// ---- Pick-up ------------------------------------------------------------------------------------

void ADropItem::ClearAndUpdateOverlapEvetn()
{
	// Zeroed before the overlaps are retaken, since their begin events go through the lock test
	// and must not fail it if the clock reads a hair below the lock time.
	AcquireLockTime_ = 0.0f;
	if (BoxComponent && BoxComponent->GetGenerateOverlapEvents())
	{
		// Off ends the overlaps the box holds, on takes them anew (their begin events fire).
		BoxComponent->SetGenerateOverlapEvents(false);
		BoxComponent->SetGenerateOverlapEvents(true);
	}
}

void ADropItem::OnBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	NotifyActorBeginOverlap(OtherActor);
}

void ADropItem::NotifyActorBeginOverlap(AActor* OtherActor)
{
	// A refused touch is not remembered; only a new begin event can pick the drop up. The time
	// test is strict, so a touch at exactly AcquireLockTime_ counts, and a drop without a lock
	// compares against 0 and passes.
	if (!IsSpawnedInPool() || !bDataSetting || WorldSeconds() < AcquireLockTime_)
	{
		return;
	}
	if (OtherActor && OtherActor->ActorHasTag(PlayerTag()))
	{
		PickUp(OtherActor);
	}
}

void ADropItem::PickUp(AActor* Picker)
{
	FVector Location = GetActorLocation();
	// Effect and sound start at height 0, even when the drop is taken in the middle of its hop.
	Location.Z = 0.0;
	FTransform Transform(GetActorRotation(), Location, GetActorScale3D());
	// The effect is optional: with no spawner, no effect to be had or a failed InitData this stays
	// false, and the sound, the log entry and the return to the pool still follow.
	bool bEffect = false;
	if (AQVSpawnObject* Spawner = AQVSpawnObject::Find(this))
	{
		if (ADropAcquireEffect* Effect = AwDropSpawn::SpawnDropAcquireEffect(*Spawner, Transform))
		{
			bEffect = Effect->InitData(ItemID_, int32(ItemCount_), GetDropItemData(), Picker);
		}
	}
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound(this, Location, PickupSoundName);
	}
	GetDropServices().ItemDropLog_AddItem(ItemID_, ItemCount_);
	UE_LOG(LogDropItem, Log, TEXT("drop picked up: item %d x%lld by %s, acquire effect %s"), ItemID_, static_cast<long long>(ItemCount_),
		Picker ? *Picker->GetName() : TEXT("nobody"), bEffect ? TEXT("flying") : TEXT("none"));
	// This has to stay last: going back to the pool leads to PoolEndPlay, which zeroes the ID and
	// count that the lines above read.
	ReturnToPool();
}

// ---- Pool hooks ---------------------------------------------------------------------------------

void ADropItem::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->DropItemList_.Add(this);
	}
}

void ADropItem::PoolEndPlay()
{
	// Cleared first, so that a touch reported while the rest is being undone is refused.
	bDataSetting = false;
	ItemID_ = 0;
	ItemCount_ = 0;
	// A lock timer left running would end the lock of this drop's next use early.
	if (UWorld* World = GetWorld(); World && World->GetGameInstance())
	{
		World->GetTimerManager().ClearTimer(AcquireLockTimerHandle_);
	}
	AcquireLockTimerHandle_.Invalidate();
	AcquireLockTime_ = 0.0f;
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropItem(this);
	}
	if (bHasDropItemData)
	{
		if (Mesh)
		{
			Mesh->SetStaticMesh(nullptr);
		}
		IsLoad_StaticMesh = false;
	}
	// A load still on its way belongs to this use.
	++LoadSerial_;
	Super::PoolEndPlay();
	if (Fx_)
	{
		// Stopped at once, not left to fade, because the mesh it is attached to is out of use.
		// Dropping the pointer keeps the next use from acting on this component.
		Fx_->DeactivateImmediate();
		Fx_ = nullptr;
	}
}

void ADropItem::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropItem(this);
	}
	Super::EndPlay(EndPlayReason);
}

// ---- Spawning -----------------------------------------------------------------------------------

namespace AwDropSpawn
{
	const TCHAR* const DefaultDropItemClassPath = TEXT("/Game/Tavik/Item/BP_DropItem.BP_DropItem_C");
	const TCHAR* const DefaultDropAcquireEffectClassPath = TEXT("/Game/Tavik/Item/BP_DropAcquireEffect.BP_DropAcquireEffect_C");

	namespace
	{
		// Instances made when a drop or effect class joins the shared pool (more come when they run out).
		constexpr int32 PoolSize = 8;

		UClass* ClassOr(UClass* Set, UClass* Base, const TCHAR* DefaultPath)
		{
			if (Set)
			{
				return Set->IsChildOf(Base) ? Set : nullptr;
			}
			// Classes live as long as the program: a found one is kept.
			static TMap<FString, UClass*> Loaded;
			const FString Path(DefaultPath);
			if (UClass* const* Known = Loaded.Find(Path))
			{
				return *Known;
			}
			UClass* Class = StaticLoadClass(Base, nullptr, Path);
			// A failed load is not stored, so the next call tries the path again.
			if (Class)
			{
				Loaded.Add(Path, Class);
			}
			return Class;
		}

		// A drop class joins the shared pool with its first use.
		UClass* Pooled(AQVSpawnObject& Spawner, UClass* Class)
		{
			// The Contains test keeps a class from being added twice; a null class or a missing
			// pool skips the step.
			if (USharedObjectPool* Pool = Spawner.GetSharedObjectPool(); Class && Pool && !Pool->TemplateClasses.Contains(Class))
			{
				Pool->AddNewClass(Class, PoolSize);
			}
			return Class;
		}
	}

	ADropItem* SpawnDropItem(AQVSpawnObject& Spawner, FTransform& Transform)
	{
		if (!Spawner.DropItemClass)
		{
			// Kept on the spawner, so later drops skip the look-up. If the load fails the field
			// stays null and the next spawn tries again.
			Spawner.DropItemClass = ClassOr(nullptr, ADropItem::StaticClass(), DefaultDropItemClassPath);
		}
		// The class must join the shared pool before the spawn call below, which takes its object
		// from there.
		Pooled(Spawner, Spawner.DropItemClass);
		return Spawner.SpawnDropItem(Transform);
	}

	ADropAcquireEffect* SpawnDropAcquireEffect(AQVSpawnObject& Spawner, FTransform& Transform)
	{
		if (!Spawner.DropAcquireEffectClass_)
		{
			Spawner.DropAcquireEffectClass_ = ClassOr(nullptr, ADropAcquireEffect::StaticClass(), DefaultDropAcquireEffectClassPath);
		}
		Pooled(Spawner, Spawner.DropAcquireEffectClass_);
		return Spawner.SpawnDropAcquireEffect(Transform);
	}

	void StreamDropMesh(UObject& Owner, const FString& MeshPath, int32& Serial, TFunction<void(TSoftObjectPtr<UStaticMesh>)> OnLoaded)
	{
		// Each request remembers its own number. If the first holds 1 and a second raises Serial
		// to 2 before the first is answered, the first finds 1 against 2 and does nothing. Raising
		// the serial without a new request, as PoolEndPlay does, cancels in the same way.
		const int32 Request = ++Serial;
		const TSoftObjectPtr<UStaticMesh> Soft{FSoftObjectPath(MeshPath)};
		// The serial lives in Owner, and the weak binding runs the check only while Owner does.
		UAssetManager::GetStreamableManager().RequestAsyncLoad(Soft.ToSoftObjectPath(),
			FStreamableDelegate::CreateWeakLambda(&Owner, [&Serial, Request, Soft, OnLoaded = MoveTemp(OnLoaded)]() {
				if (Request == Serial)
				{
					OnLoaded(Soft);
				}
			}),
			FStreamableManager::DefaultAsyncLoadPriority, false, false, TEXT("SingleDelegate"));
	}

	ADropItem* ShowDrop(const UObject* WorldContext, const FTransform& Transform, int32 ItemID, int64 Count)
	{
		AQVSpawnObject* Spawner = AQVSpawnObject::Find(WorldContext);
		if (!Spawner)
		{
			return nullptr;
		}
		// Place and rotation are kept but the scale goes back to 1, so a scaled transform passed
		// in does not resize the drop.
		FTransform At(Transform.Rotator(), Transform.GetLocation(), FVector(1.0, 1.0, 1.0));
		ADropItem* Drop = SpawnDropItem(*Spawner, At);
		if (!Drop)
		{
			return nullptr;
		}
		// The actor is already out of its pool here, so a failed set-up must return it; otherwise
		// a drop with no item would stay out until its life span ended.
		if (!Drop->InitItemData(ItemID, Count))
		{
			Drop->ReturnToPool();
			return nullptr;
		}
		UE_LOG(LogDropItem, Log, TEXT("drop shown: item %d x%lld, hop %.0f units over %.1f s"), ItemID, static_cast<long long>(Count),
			double(Drop->RandomMoveLength_), double(Drop->TotalDuration_));
		return Drop;
	}
}
