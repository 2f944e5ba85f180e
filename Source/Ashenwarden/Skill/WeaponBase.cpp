/*
 * Takes one pooled weapon actor through its uses. The components are built once; InitWeapon then
 * resolves the table rows, attaches the root and starts the load, and the completion fills the
 * matching mesh component and spawns the effects. Mesh stays null until a completion sets it, and
 * a drop asked for before that does nothing. PoolEndPlay undoes a use: it unbinds the death event,
 * puts a dropped mesh back under the root and raises the load serial.
 */
#include "Ashenwarden/Skill/WeaponBase.h"

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Skill/FloorDecalComponent.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/WeaponsTable.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Physics/StaticMeshComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogWeapon, Log, All);

const FName AWeaponBase::FloorSocketName(TEXT("Floor"));

namespace
{
	bool IsNearlyZeroVector(const FVector& V) { return FMath::Abs(V.X) <= 1e-4 && FMath::Abs(V.Y) <= 1e-4 && FMath::Abs(V.Z) <= 1e-4; }

	void SetUpWeaponMesh(UPrimitiveComponent* Component)
	{
		Component->SetReceivesDecals(false);
		Component->SetCollisionProfileName(FName(TEXT("NoCollision")), false);
		Component->SetGenerateOverlapEvents(false);
		Component->SetCanEverAffectNavigation(false);
		Component->SetCollisionObjectType(ECC_WorldDynamic);
		Component->SetCollisionResponseToAllChannels(ECR_Ignore);
		// Must follow the blanket ignore, which would otherwise wipe this exception. A dropped
		// weapon thus lands on static geometry and passes through the rest.
		Component->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
	}
}

AWeaponBase::AWeaponBase()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AWeaponBase::PostInitProperties()
{
	Super::PostInitProperties();
	// Templates stop here, so their component pointers stay null.
	if (IsTemplate())
	{
		return;
	}
	RootSceneComp = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	SetRootComponent(RootSceneComp);
	StaticMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMesh"));
	SkeletalMesh_ = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("SkeletalMesh"));
	for (UPrimitiveComponent* Component : {static_cast<UPrimitiveComponent*>(StaticMesh), static_cast<UPrimitiveComponent*>(SkeletalMesh_)})
	{
		if (Component)
		{
			Component->SetupAttachment(RootSceneComp);
			SetUpWeaponMesh(Component);
		}
	}
	if (StaticMesh)
	{
		StaticMesh->SetMassOverrideInKg(NAME_None, StaticMeshMassKg, true);
		StaticMesh->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
	}
	if (SkeletalMesh_)
	{
		SkeletalMesh_->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
}

void AWeaponBase::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	for (UPrimitiveComponent* Component : {static_cast<UPrimitiveComponent*>(StaticMesh), static_cast<UPrimitiveComponent*>(SkeletalMesh_)})
	{
		if (Component)
		{
			// A mesh that dropped in an earlier use must not go on simulating, or it would not
			// follow the character it is attached to.
			Component->SetSimulatePhysics(false);
			Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		}
	}
}

void AWeaponBase::PoolEndPlay()
{
	// A weapon back in its pool no longer drops at its former character's death.
	if (AQVCharacter* Character = BoundCharacter_.Get())
	{
		Character->OnDeathEvent_.Remove(DeathBinding_);
	}
	BoundCharacter_ = nullptr;
	DeathBinding_.Reset();
	if (RootSceneComp)
	{
		RootSceneComp->DetachFromComponent();
	}
	for (UPrimitiveComponent* Component : {static_cast<UPrimitiveComponent*>(StaticMesh), static_cast<UPrimitiveComponent*>(SkeletalMesh_)})
	{
		// The engine takes a mesh off its parent when it starts to simulate, so a dropped one no
		// longer hangs from the root. Physics goes off before it is attached again, and the snap
		// resets its location, rotation and scale.
		if (Component && Component->GetAttachParent() != RootSceneComp)
		{
			Component->SetSimulatePhysics(false);
			Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
			Component->AttachToComponent(RootSceneComp, FAttachmentTransformRules::SnapToTargetIncludingScale);
		}
	}
	UnloadAsyncLoad();
	Mesh = nullptr;
	Parent = nullptr;
	WeaponData_ = nullptr;
	AttachSocketName = NAME_None;
	Super::PoolEndPlay();
}

UPrimitiveComponent* AWeaponBase::GetMesh() const
{
	return Mesh ? Mesh : StaticMesh;
}

void AWeaponBase::Fail()
{
	WeaponData_ = nullptr;
	ReturnToPool();
}

bool AWeaponBase::InitWeapon(USkeletalMeshComponent* _pAttachTarget, int32 _WeaponID)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!_pAttachTarget || !Tables)
	{
		Fail();
		return false;
	}
	const FWeaponRow* Row = Tables->WeaponTable_Find(_WeaponID);
	const FWeaponDTRow* Data = Row ? Tables->WeaponDataTable_Find(Row->Name) : nullptr;
	// A row naming both meshes is refused, because LoadAsyncLoad would take the static one and
	// never reach the other.
	if (!Data || Data->NamesBothMeshes())
	{
		UE_LOG(LogWeapon, Warning, TEXT("Weapon %d: %s; it goes back to its pool"), _WeaponID,
			!Row ? TEXT("no weapon row") : !Data ? TEXT("no DT_Weapons row") : TEXT("its DT_Weapons row names both a static and a skeletal mesh"));
		Fail();
		return false;
	}
	WeaponData_ = Data;
	Parent = _pAttachTarget->GetOwner();
	AttachSocketName = Row->SocketName;
	USceneComponent* Target = _pAttachTarget;
	if (AQVCharacter* Character = Cast<AQVCharacter>(Parent))
	{
		// Read now and kept, because the mesh that takes the value is only set up after the load.
		CustomDepthStencil_ = Character->GetCustomDepthStencilValue();
		if (Data->bIsDetachType && Character->GetTeamID() != 1)
		{
			BoundCharacter_ = Character;
			// The handle is stored beside a weak pointer to the character, so PoolEndPlay can
			// remove exactly this binding and skips it when the character is already gone.
			DeathBinding_ = Character->OnDeathEvent_.AddUObject(this, &AWeaponBase::DetachWeaon);
		}
		if (AttachSocketName == FloorSocketName)
		{
			Target = Character->FloorDecalComp;
			if (!Target)
			{
				UE_LOG(LogWeapon, Warning, TEXT("Weapon %d: %s has no floor decal for the socket Floor"), _WeaponID, *Character->GetName());
				Fail();
				return false;
			}
		}
	}
	if (RootSceneComp)
	{
		// The one rule covers location, rotation and scale, so the weapon takes on the scale of
		// its socket too.
		RootSceneComp->AttachToComponent(Target, FAttachmentTransformRules(EAttachmentRule::SnapToTarget, true), AttachSocketName);
	}
	LoadAsyncLoad();
	return true;
}

void AWeaponBase::LoadAsyncLoad()
{
	const FWeaponDTRow* Data = WeaponData_;
	if (!Data)
	{
		return;
	}
	// The callbacks capture this number. A load started at 4 that completes after an unload (5)
	// and a new load (6) no longer matches and does nothing. The weak lambda covers the other
	// case, an actor that is gone by then.
	const int32 Serial = ++LoadSerial_;
	FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
	if (!Data->WeaponMesh.IsEmpty())
	{
		const TSoftObjectPtr<UStaticMesh> Soft{FSoftObjectPath(Data->WeaponMesh)};
		Streamable.RequestAsyncLoad(Soft.ToSoftObjectPath(), FStreamableDelegate::CreateWeakLambda(this, [this, Serial, Soft]() {
			if (Serial == LoadSerial_)
			{
				OnAsyncStaticMeshLoaded(Soft);
			}
		}), FStreamableManager::DefaultAsyncLoadPriority, false, false, TEXT("SingleDelegate"));
		return;
	}
	if (!Data->SkeletalWeaponMesh.IsEmpty())
	{
		const TSoftObjectPtr<USkeletalMesh> SoftMesh{FSoftObjectPath(Data->SkeletalWeaponMesh)};
		const TSoftObjectPtr<UAnimSequenceBase> SoftAnim{FSoftObjectPath(Data->AnimAsset)};
		TArray<FSoftObjectPath> Paths;
		Paths.Add(SoftMesh.ToSoftObjectPath());
		// The animation joins the mesh's request, so a single completion finds both loaded.
		if (!Data->AnimAsset.IsEmpty())
		{
			Paths.Add(SoftAnim.ToSoftObjectPath());
		}
		Streamable.RequestAsyncLoad(Paths, FStreamableDelegate::CreateWeakLambda(this, [this, Serial, SoftMesh, SoftAnim]() {
			if (Serial == LoadSerial_)
			{
				OnAsyncSkeletalMeshLoaded(SoftMesh, SoftAnim);
			}
		}), FStreamableManager::DefaultAsyncLoadPriority, false, false, TEXT("ArrayDelegate"));
		return;
	}
	// No model: the effects show at once.
	SpawnEffects();
}

void AWeaponBase::OnAsyncStaticMeshLoaded(const TSoftObjectPtr<UStaticMesh>& _StaticMeshToStream)
{
	// From here on DetachWeaon has something to drop.
	Mesh = StaticMesh;
	if (!WeaponData_ || !StaticMesh)
	{
		return;
	}
	StaticMesh->SetStaticMesh(Cast<UStaticMesh>(_StaticMeshToStream.Get()));
	StaticMesh->SetRenderCustomDepth(true);
	StaticMesh->SetCustomDepthStencilValue(CustomDepthStencil_);
	SpawnEffects();
}

void AWeaponBase::OnAsyncSkeletalMeshLoaded(const TSoftObjectPtr<USkeletalMesh>& _SkeletalMeshToStream,
	const TSoftObjectPtr<UAnimSequenceBase>& _AnimAssetToStream)
{
	Mesh = SkeletalMesh_;
	if (!WeaponData_ || !SkeletalMesh_)
	{
		return;
	}
	SkeletalMesh_->SetSkeletalMesh(Cast<USkeletalMesh>(_SkeletalMeshToStream.Get()), true);
	SkeletalMesh_->SetRenderCustomDepth(true);
	SkeletalMesh_->SetCustomDepthStencilValue(CustomDepthStencil_);
	SingleNodeAnimation_ = Cast<UAnimSequenceBase>(_AnimAssetToStream.Get());
	SpawnEffects();
}

void AWeaponBase::SpawnEffects()
{
	if (!WeaponData_)
	{
		return;
	}
	TArray<FString> Paths;
	if (!WeaponData_->WeaponEffectDataAsset.IsEmpty())
	{
		Paths.Add(WeaponData_->WeaponEffectDataAsset);
	}
	Paths.Append(WeaponData_->WeaponEffectDataAsset_List);
	for (const FString& Path : Paths)
	{
		TSoftObjectPtr<UEffectDataAsset> Soft{FSoftObjectPath(Path)};
		// This load blocks, unlike that of the mesh. An asset that fails to load or has no
		// particle template is skipped, and the rest still spawn.
		UEffectDataAsset* Effect = Cast<UEffectDataAsset>(Soft.LoadSynchronous());
		if (!Effect || !Effect->PSTemplate.Get())
		{
			continue;
		}
		WeaponEffectList_.Add(Effect->SpawnParticleSystem(RootSceneComp));
	}
}

void AWeaponBase::UnloadAsyncLoad()
{
	// Loads still on their way belong to the use that ends here.
	++LoadSerial_;
	if (StaticMesh)
	{
		StaticMesh->SetStaticMesh(nullptr);
	}
	if (SkeletalMesh_)
	{
		SkeletalMesh_->SetSkeletalMesh(nullptr, true);
	}
	SingleNodeAnimation_ = nullptr;
	for (UFXSystemComponent* Effect : WeaponEffectList_)
	{
		if (Effect)
		{
			// Stopped at once instead of fading out, since the actor may soon serve another
			// character.
			Effect->DeactivateImmediate();
		}
	}
	WeaponEffectList_.Reset();
}

void AWeaponBase::DetachWeaon(AQVCharacter* _pCharacter)
{
	if (!Mesh)
	{
		return;
	}
	SetActorEnableCollision(true);
	// Collision comes on first, since a body without physics collision can't simulate.
	Mesh->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
	Mesh->SetSimulatePhysics(true);
	FVector Direction = FVector::ZeroVector;
	const FVector HitLocation = _pCharacter ? _pCharacter->GetLastHitLocation() : FVector::ZeroVector;
	// A hit location of zero counts as no known hit and leaves the direction zero.
	if (!IsNearlyZeroVector(HitLocation))
	{
		Direction = GetActorLocation() - HitLocation;
		// A shorter vector stays as it is, and the test further down then treats it as no
		// direction.
		if (Direction.SizeSquared() > 1e-8)
		{
			Direction = Direction.GetSafeNormal();
		}
	}
	const float R1 = FMath::FRand();
	const float R2 = FMath::FRand();
	const float R3 = FMath::FRand();
	FVector Push;
	if (IsNearlyZeroVector(Direction))
	{
		Push = FVector(R1 * 200.0 - 100.0, R2 * 200.0 - 100.0, 0.0);
	}
	else
	{
		// Each axis has its own factor between -500 and 500, so the direction limits the strength
		// per axis but the weapon can fly either way. With Direction.X at 0.6 and R1 at 0.75, X
		// becomes 0.6 x 250 = 150.
		Push = FVector(Direction.X * (R1 * 1000.0 - 500.0), Direction.Y * (R2 * 1000.0 - 500.0), 0.0);
	}
	// The upward part ignores the hit direction and lies between 350 and 800; R3 at 0.5 gives 575.
	Push.Z = R3 * 450.0 + 350.0;
	// The last argument makes this a velocity change, so the mass of the mesh has no influence on
	// the push.
	Mesh->AddImpulse(Push, NAME_None, true);
	// The same vector as a torque in radians, applied as a change of angular velocity.
	Mesh->AddTorqueInRadians(Push, NAME_None, true);
}
