/*
 * Runs the flight of a picked-up drop's mesh copy. InitData stores the item, has MakePath fix the
 * ends, starts the tick and then asks for the mesh, which may arrive while the flight is under
 * way. UpdateMove adds each tick's delta to Duration_, and once that passes TotalDuration_,
 * FinishFlight sends the actor back to its pool. MakePath and UpdateMove are virtual, so a
 * subclass can change the route and keep this sequence. PoolEndPlay clears the item and the mesh
 * and voids a pending load before the next use.
 */
#include "Ashenwarden/Skill/DropAcquireEffect.h"

#include <cmath>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVDropServices.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/StaticMeshComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogDropAcquireEffect, Log, All);

namespace
{
	// A random unit vector within HalfAngle (radians) of Direction (a unit vector); the C-library
	// stream draws it.
	FVector RandomInCone(const FVector& Direction, float HalfAngle)
	{
		// The cosine, not the angle, is drawn evenly, which spreads directions evenly over the
		// cone; an even angle would crowd them round the axis. With HalfAngle 1.0 the limit is
		// about 0.54, so a draw of 0.5 gives 0.77, roughly 40 degrees off.
		const double CosLimit = std::cos(double(HalfAngle));
		const double CosTheta = 1.0 - double(FMath::FRand()) * (1.0 - CosLimit);
		const double SinTheta = std::sqrt(FMath::Max(0.0, 1.0 - CosTheta * CosTheta));
		const double Phi = double(FMath::FRand()) * 2.0 * PI;
		// Two unit vectors at right angles to the direction.
		const FVector Helper = std::fabs(Direction.Z) < 0.999 ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		// Helper changes to the X axis near the vertical, where a cross product with Z would be
		// too short to normalise.
		const FVector U = FVector::CrossProduct(Helper, Direction).GetSafeNormal();
		const FVector V = FVector::CrossProduct(Direction, U);
		return (Direction * CosTheta + U * (SinTheta * std::cos(Phi)) + V * (SinTheta * std::sin(Phi))).GetSafeNormal();
	}
}

ADropAcquireEffect::ADropAcquireEffect()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
	LifeSpanPool = DefaultLifeSpan;
}

void ADropAcquireEffect::PostInitProperties()
{
	Super::PostInitProperties();
	if (IsTemplate())
	{
		return;
	}
	SceneComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	SetRootComponent(SceneComponent);
	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
	if (Mesh)
	{
		Mesh->SetupAttachment(SceneComponent);
		Mesh->SetCollisionProfileName(FName(TEXT("NoCollision")), false);
		Mesh->SetGenerateOverlapEvents(false);
		Mesh->SetCanEverAffectNavigation(false);
	}
}

bool ADropAcquireEffect::InitData(int32 InItemID, int32 Count, const FDropItemDTRow* Row, AActor* Target)
{
	ItemID = InItemID;
	ItemCount = Count;
	bHasDropItemData = Row != nullptr;
	// Copied by value: PickUp passes a pointer into a drop that goes back to its own pool moments
	// later.
	DropItemData_ = Row ? *Row : FDropItemDTRow();
	if (!Row)
	{
		// Nothing to show: the effect waits out its pooled life span out of the pool.
		return false;
	}
	if (!MakePath())
	{
		ReturnToPool();
		return false;
	}
	StartMove();
	SetLifeSpanPool(TotalDuration_ + 1.0f);
	LoadAsyncLoad();
	UE_LOG(LogDropAcquireEffect, Log, TEXT("acquire effect: item %d x%d flies for %.1f s"), ItemID, ItemCount, double(TotalDuration_));
	return true;
}

void ADropAcquireEffect::LoadAsyncLoad()
{
	if (!bHasDropItemData)
	{
		return;
	}
	IsLoad_StaticMesh = false;
	AwDropSpawn::StreamDropMesh(*this, DropItemData_.StaticMesh_DropItem, LoadSerial_,
		[this](TSoftObjectPtr<UStaticMesh> Soft) { OnAsyncStaticMesh(Soft); });
}

void ADropAcquireEffect::OnAsyncStaticMesh(TSoftObjectPtr<UStaticMesh> MeshToStream)
{
	IsLoad_StaticMesh = true;
	// The flag above means that the request was answered, not that a mesh is shown: a failed load
	// sets it too.
	if (UStaticMesh* Loaded = MeshToStream.Get(); Mesh && Loaded)
	{
		Mesh->SetStaticMesh(Loaded);
	}
}

void ADropAcquireEffect::UnloadAsyncLoad()
{
	// Moving the serial makes a completion still under way fail its check in StreamDropMesh, so no
	// old mesh appears on an actor already back in the pool.
	++LoadSerial_;
	if (!bHasDropItemData)
	{
		return;
	}
	if (Mesh)
	{
		Mesh->SetStaticMesh(nullptr);
	}
	IsLoad_StaticMesh = false;
}

bool ADropAcquireEffect::MakePath()
{
	PathPoints_.Reset();
	// The start: where the drop is, as the screen shows it. This headless engine has no screen: the
	// drop's place is taken in the ground plane.
	const FVector World = GetActorLocation();
	StartLocation_ = FVector(World.X, World.Y, 0.0);
	const FVector2D Gold = GetDropServices().GetGoldPosition2D();
	EndLoction_ = FVector(Gold.X, Gold.Y, 0.0);
	if (std::fabs(EndLoction_.X) <= 1e-4 && std::fabs(EndLoction_.Y) <= 1e-4 && std::fabs(EndLoction_.Z) <= 1e-4)
	{
		return false;
	}
	const FVector ToEnd = EndLoction_ - StartLocation_;
	const double HalfDistance = ToEnd.Size() * 0.5;
	const FVector Direction = ToEnd.GetSafeNormal();
	PathPoints_.Add(StartLocation_);
	// The middle point lies half the straight distance from the start. When both ends coincide
	// there is no direction, so X stands in to give RandomInCone a unit vector, and the distance
	// of 0 puts the middle on the start.
	PathPoints_.Add(StartLocation_ + RandomInCone(Direction.IsNearlyZero() ? FVector(1.0, 0.0, 0.0) : Direction, PathConeHalfAngle) * HalfDistance);
	PathPoints_.Add(EndLoction_);
	return true;
}

void ADropAcquireEffect::StartMove()
{
	Duration_ = 0.0f;
	SetActorTickEnabled(true);
	// The zero step goes through the virtual UpdateMove, so a subclass that moves the actor places
	// it before the first tick.
	UpdateMove(0.0f);
}

void ADropAcquireEffect::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdateMove(DeltaSeconds);
}

void ADropAcquireEffect::FinishFlight()
{
	Duration_ = TotalDuration_;
	SetActorTickEnabled(false);
	ReturnToPool();
}

void ADropAcquireEffect::UpdateMove(float DeltaTime)
{
	Duration_ += DeltaTime;
	if (Duration_ > TotalDuration_)
	{
		FinishFlight();
		return;
	}
	// The mesh is placed by deprojecting the path's point through the player's camera; this
	// headless engine has no camera projection, so the flight only keeps its time.
}

void ADropAcquireEffect::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->DropEffectList_.Add(this);
	}
}

void ADropAcquireEffect::PoolEndPlay()
{
	ItemID = 0;
	ItemCount = 0;
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropEffect(this);
	}
	UnloadAsyncLoad();
	Super::PoolEndPlay();
}

void ADropAcquireEffect::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropEffect(this);
	}
	Super::EndPlay(EndPlayReason);
}
