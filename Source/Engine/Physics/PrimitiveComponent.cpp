/*
 * Connects a component to its world's physics scene and keeps the collision, simulation and
 * material state that goes with it. Registration gives the component a scene link; changes of
 * place, shape or settings are then reported through MarkSceneBodyChanged before overlaps are
 * refreshed, so that the scene does not answer from stale data. Swept moves ask the scene for the
 * first block, place the component and then tell both sides of the hit. Simulation calls adjust a
 * few kept values and leave records in the scene, while materials resolve from overrides first and
 * asset slots second. The shape classes supply the geometry that queries use, and the level actors
 * are built from boxes.
 */
#include "Engine/Physics/PrimitiveComponent.h"

#include "Engine/Framework/World.h"
#include "Engine/Physics/CollisionGeometry.h"
#include "Engine/Physics/CollisionProfile.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Physics/PhysicsScene.h"

DEFINE_LOG_CATEGORY_STATIC(LogPrimitive, Log, All);

UPrimitiveComponent::UPrimitiveComponent()
{
	// The responses and the profile name are set as a pair, so that a fresh component reports the
	// profile it behaves as.
	Responses.SetAllChannels(ECR_Block);
	CollisionProfileName = UCollisionProfile::BlockAll_ProfileName;
}

// Makes the world's scene if there is none yet, and is null without a world, so callers test the
// result.
IPhysicsScene* UPrimitiveComponent::GetPhysicsScene() const
{
	return FPhysicsScenes::Get(GetWorld());
}

void UPrimitiveComponent::BeginPlay()
{
	Super::BeginPlay();
	RegisterWithScene();
}

void UPrimitiveComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UnregisterFromScene();
	Super::EndPlay(EndPlayReason);
}

// Covers a component destroyed without EndPlay; after an EndPlay the link is already gone and the
// call does nothing.
void UPrimitiveComponent::BeginDestroy()
{
	UnregisterFromScene();
	Super::BeginDestroy();
}

// Does nothing when already registered or when the component has no collision shape, so it can be
// called again at will.
void UPrimitiveComponent::RegisterWithScene()
{
	FCollisionShape Shape;
	if (SceneIndex == INDEX_NONE && GetCollisionShape(Shape))
	{
		if (IPhysicsScene* Scene = GetPhysicsScene())
		{
			Scene->AddPrimitive(this);
			// A scene that hands out no index of its own still leaves the component linked, since
			// a SceneIndex other than INDEX_NONE is what counts as registered here.
			if (SceneIndex == INDEX_NONE)
			{
				SetSceneLink(Scene, 0);
			}
		}
	}
}

void UPrimitiveComponent::OnUpdateTransform()
{
	MarkSceneBodyChanged();
}

void UPrimitiveComponent::MarkSceneBodyChanged()
{
	// The scene files its bodies by place, object type and whether they answer queries, and stamps
	// every change of what its queries may answer.
	if (RegisteredScene && SceneIndex != INDEX_NONE)
	{
		RegisteredScene->OnPrimitiveMoved(this);
	}
}

// Needs a live scene link: RegisteredScene is used without a test.
void UPrimitiveComponent::NoteOverlapListChanged()
{
	RegisteredScene->OnOverlapListChanged(this);
}

void UPrimitiveComponent::OnShapeChanged()
{
	OnUpdateTransform();
}

void UPrimitiveComponent::UnregisterFromScene()
{
	if (SceneIndex == INDEX_NONE)
	{
		return;
	}
	// The world may already be tearing down: only a scene that still exists is told (a scene that
	// goes first clears the link of every component it holds).
	IPhysicsScene* Scene = RegisteredScene;
	if (Scene)
	{
		Scene->RemovePrimitive(this);
	}
	// Cleared after RemovePrimitive, so the scene still sees the component's index while removing
	// it.
	SetSceneLink(nullptr, INDEX_NONE);
	GetMutableOverlapInfos().Reset();
}

// Both switches must allow queries: the component's own setting and its actor's. A component
// without an owner depends on its own setting alone.
bool UPrimitiveComponent::IsQueryCollisionEnabled() const
{
	const AActor* Owner = GetOwner();
	return CollisionEnabledHasQuery(CollisionEnabled) && (!Owner || Owner->GetActorEnableCollision());
}

bool UPrimitiveComponent::GetSceneGeometry(FCollisionShape& OutShape, FVector& OutCenter, FQuat& OutRotation) const
{
	return IsQueryCollisionEnabled() && GetShapeGeometry(OutShape, OutCenter, OutRotation);
}

// Gives the geometry whether or not queries are enabled; GetSceneGeometry adds that test. The
// outputs are complete only when it returns true.
bool UPrimitiveComponent::GetShapeGeometry(FCollisionShape& OutShape, FVector& OutCenter, FQuat& OutRotation) const
{
	if (!GetCollisionShape(OutShape))
	{
		return false;
	}
	OutCenter = GetComponentLocation();
	OutRotation = GetShapeQuat(OutShape, GetComponentRotation());
	return true;
}

FQuat UPrimitiveComponent::GetShapeQuat(const FCollisionShape& Shape, const FRotator& Rotation)
{
	// Spheres, and capsules that stand upright, look the same at any yaw; an unturned shape needs
	// no conversion.
	if (Shape.IsSphere() || (Shape.IsCapsule() && Rotation.Pitch == 0.0 && Rotation.Roll == 0.0)
		|| (Rotation.Pitch == 0.0 && Rotation.Yaw == 0.0 && Rotation.Roll == 0.0))
	{
		return FQuat::Identity;
	}
	return Rotation.Quaternion();
}

FBox UPrimitiveComponent::GetBounds() const
{
	FCollisionShape Shape;
	if (!GetCollisionShape(Shape))
	{
		// Without a shape the bounds shrink to a point at the component's location, so callers
		// still get a valid box.
		const FVector Location = GetComponentLocation();
		return FBox(Location, Location);
	}
	return FCollisionGeom::Make(Shape, GetComponentLocation(), GetShapeQuat(Shape, GetComponentRotation())).GetBounds();
}

// Refreshes this component's overlaps at once. Before play begins or without a scene link there is
// nothing to refresh, which lets setters run freely during construction.
void UPrimitiveComponent::OnCollisionSettingsChanged()
{
	if (!HasBegunPlay() || SceneIndex == INDEX_NONE)
	{
		return;
	}
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		Scene->UpdateOverlaps(this);
	}
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
	FCollisionResponseTemplate Template;
	// The template is fetched before any field is written, so an unknown name leaves the old
	// settings whole.
	if (!UCollisionProfile::Get()->GetProfileTemplate(InCollisionProfileName, Template))
	{
		UE_LOG(LogPrimitive, Warning, TEXT("%s: unknown collision profile %s; settings kept"), *GetName(), *InCollisionProfileName.ToString());
		return;
	}
	CollisionProfileName = InCollisionProfileName;
	CollisionEnabled = Template.CollisionEnabled;
	ObjectType = Template.ObjectType;
	Responses = Template.ResponseToChannels;
	// Reported even when bUpdateOverlaps is false: queries must see the new settings whether or
	// not overlap events are wanted now.
	MarkSceneBodyChanged();
	if (bUpdateOverlaps)
	{
		OnCollisionSettingsChanged();
	}
}

// Leaves CollisionProfileName alone, unlike the object type and response setters, which mark the
// profile as custom.
void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	if (CollisionEnabled == NewType)
	{
		return;
	}
	CollisionEnabled = NewType;
	MarkSceneBodyChanged();
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
	ObjectType = Channel;
	CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
	MarkSceneBodyChanged();
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	Responses.SetAllChannels(NewResponse);
	CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
	MarkSceneBodyChanged();
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	Responses.SetResponse(Channel, NewResponse);
	CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
	// The scene has to learn of the change first, because the overlap update on the next line
	// queries it.
	MarkSceneBodyChanged();
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
	Responses = NewResponses;
	CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
	MarkSceneBodyChanged();
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
	if (bGenerateOverlapEvents != bInGenerateOverlapEvents)
	{
		bGenerateOverlapEvents = bInGenerateOverlapEvents;
		OnCollisionSettingsChanged();
	}
}

// Registers the component first if needed, so a call can bring in one that had no shape or scene
// earlier. The index is tested again because registration may still fail.
void UPrimitiveComponent::UpdateOverlaps()
{
	if (SceneIndex == INDEX_NONE)
	{
		RegisterWithScene();
	}
	if (SceneIndex != INDEX_NONE)
	{
		if (IPhysicsScene* Scene = GetPhysicsScene())
		{
			Scene->UpdateOverlaps(this);
		}
	}
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OutOverlappingActors, UClass* ClassFilter) const
{
	OutOverlappingActors.Reset();
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		AActor* Actor = Info.OverlapInfo.GetActor();
		if (IsValid(Actor) && (!ClassFilter || Actor->IsA(ClassFilter)))
		{
			// An actor may be touched through several of its components and is listed once.
			OutOverlappingActors.AddUnique(Actor);
		}
	}
}

// Gives one result per overlap entry, so several components of the same actor all appear.
void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
	OutOverlappingComponents.Reset();
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		if (UPrimitiveComponent* Component = Info.OverlapInfo.GetComponent())
		{
			OutOverlappingComponents.Add(Component);
		}
	}
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		// The null test matters: an entry without an actor would otherwise match a null Other.
		if (Other && Info.OverlapInfo.GetActor() == Other)
		{
			return true;
		}
	}
	return false;
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		if (OtherComp && Info.OverlapInfo.GetComponent() == OtherComp)
		{
			return true;
		}
	}
	return false;
}

namespace
{
	// SetWorldLocationAndRotation with one transform notice for a component without a parent (its
	// relative transform is its world transform).
	void PlaceComponent(USceneComponent* Component, const FVector& Location, const FRotator& Rotation)
	{
		if (!Component->GetAttachParent())
		{
			Component->SetRelativeLocationAndRotation(Location, Rotation);
			return;
		}
		Component->SetWorldLocationAndRotation(Location, Rotation);
	}
}

// Moves by Delta and takes NewRotation, stopping at the first block when bSweep is set. OutHit
// starts as a hit at time 1, meaning the whole way was free, and is replaced only when a block
// stops the move. The result is true on every path, so callers must read OutHit to learn whether
// the move was cut short.
bool UPrimitiveComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	if (OutHit)
	{
		*OutHit = FHitResult(1.0f);
	}
	if (Teleport == ETeleportType::ResetPhysics)
	{
		ResetPhysicsState();
	}
	const FVector Start = GetComponentLocation();
	FCollisionShape Shape;
	IPhysicsScene* Scene = nullptr;
	// The owner, found once for the query switch and the ignored actor (IsQueryCollisionEnabled).
	AActor* const Owner = bSweep ? GetOwner() : nullptr;
	const bool bQuery = CollisionEnabledHasQuery(CollisionEnabled) && (!Owner || Owner->GetActorEnableCollision());
	// The scene is asked for last, so an unswept, zero-length or query-disabled move neither looks
	// one up nor creates one. Such a move goes straight to its target without hit events.
	if (!bSweep || Delta.IsZero() || !bQuery || !GetCollisionShape(Shape) || !(Scene = GetPhysicsScene()))
	{
		PlaceComponent(this, Start + Delta, NewRotation);
		return true;
	}
	// The sweep uses the component's own object type as its channel and its responses. Its
	// parameters and results are scratch kept between moves (a query never runs inside another,
	// and both are done with before any handler runs), so that a move allocates nothing.
	static const FName MoveTag(TEXT("MoveComponent"));
	static FCollisionQueryParams Params(MoveTag, false);
	static TArray<FHitResult> Hits;
	Params.ClearIgnoredActors();
	Params.AddIgnoredActor(Owner);
	// Without this the component's own body at the start point could block its own sweep.
	Params.AddIgnoredComponent(this);
	FCollisionQuerySpec Spec;
	Spec.Channel = ObjectType;
	Spec.QueryResponses = Responses;
	Spec.Params = &Params;
	// The sweep uses the new rotation over its whole length; the turn itself is not swept.
	const FQuat Rotation = GetShapeQuat(Shape, NewRotation);
	Scene->Trace(Shape, Rotation, Start, Start + Delta, Spec, false, Hits);
	Params.ClearIgnoredActors();
	if (Hits.Num() == 0)
	{
		PlaceComponent(this, Start + Delta, NewRotation);
		return true;
	}
	// A copy, because placing the component or running hit handlers may start another move that
	// refills the shared Hits array.
	const FHitResult Hit = Hits[0];
	if (Hit.bStartPenetrating)
	{
		// Moving out of a penetration is allowed; deeper in is not.
		if ((Delta | Hit.Normal) > 0.0)
		{
			PlaceComponent(this, Start + Delta, NewRotation);
			return true;
		}
		// The blocked component keeps its place but still takes the new rotation.
		SetWorldRotation(NewRotation);
	}
	else
	{
		// Time is the fraction of the way covered: a Delta of 100 along X with a hit at 0.25 ends
		// 25 from the start.
		PlaceComponent(this, Start + Delta * double(Hit.Time), NewRotation);
	}
	if (OutHit)
	{
		*OutHit = Hit;
	}
	// Sent after the component is placed and OutHit is filled, so handlers see the final position.
	DispatchBlockingHit(Owner, Hit);
	return true;
}

// Tells this component's listeners first, then the other component's, each from its own point of
// view. BlockingHit must not refer to storage that a handler could overwrite.
void UPrimitiveComponent::DispatchBlockingHit(AActor* Owner, const FHitResult& BlockingHit)
{
	UPrimitiveComponent* Other = BlockingHit.GetComponent();
	const TWeakObjectPtr<UPrimitiveComponent> WeakThis(this);
	OnComponentHit.Broadcast(this, BlockingHit.GetActor(), Other, FVector::ZeroVector, BlockingHit);
	// A handler of the first broadcast may have destroyed this component, in which case the other
	// side is not told.
	if (Other && WeakThis.Get())
	{
		FHitResult Reversed = BlockingHit;
		// Seen from the other side the surface faces the opposite way: (0,0,1) becomes (0,0,-1).
		Reversed.Normal = -BlockingHit.Normal;
		Reversed.ImpactNormal = -BlockingHit.ImpactNormal;
		Reversed.SetActorAndComponent(Owner, this);
		Other->OnComponentHit.Broadcast(Other, Owner, this, FVector::ZeroVector, Reversed);
	}
}

// Tests a candidate Location with the current rotation and moves nothing. Without a scene, or with
// queries disabled, the answer is false.
bool UPrimitiveComponent::IsEncroaching(const FVector& Location, FVector* OutAdjustment) const
{
	IPhysicsScene* Scene = GetPhysicsScene();
	return Scene && IsQueryCollisionEnabled() && Scene->ComponentEncroachesBlocking(this, Location, GetComponentQuat(), OutAdjustment);
}

// Simulation flags and records.

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
	// Only a real switch is recorded; repeating the current state adds no event.
	if (bSimulatePhysics == bSimulate)
	{
		return;
	}
	bSimulatePhysics = bSimulate;
	bAwake = bSimulate;
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		FRecordedPhysicsEvent Event;
		Event.Kind = bSimulate ? FRecordedPhysicsEvent::EKind::SimulatePhysics : FRecordedPhysicsEvent::EKind::StopSimulating;
		Event.Component = this;
		Scene->RecordEvent(Event);
	}
	if (!bSimulate)
	{
		LinearVelocity = FVector::ZeroVector;
	}
}

void UPrimitiveComponent::SetMassOverrideInKg(FName BoneName, float MassInKg, bool bOverrideMass)
{
	bMassOverride = bOverrideMass;
	MassOverrideKg = MassInKg;
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		FRecordedPhysicsEvent Event;
		Event.Kind = FRecordedPhysicsEvent::EKind::MassOverride;
		Event.Component = this;
		Event.BoneName = BoneName;
		// The record has no mass fields, so X carries the mass and Y tells whether the override is
		// on (1) or off (0).
		Event.Vector = FVector(MassInKg, bOverrideMass ? 1.0 : 0.0, 0.0);
		Scene->RecordEvent(Event);
	}
}

float UPrimitiveComponent::GetMass() const
{
	if (bMassOverride)
	{
		return MassOverrideKg;
	}
	// Without an override: the shape's volume at the engine's default density (1 g per cm3).
	const FBox Bounds = GetBounds();
	const FVector Size = Bounds.GetSize();
	// This is the volume of the world-aligned bounds, so a turned box can weigh more than an
	// unturned one. Bounds of 100 by 100 by 100 cm give 1,000,000 * 0.001 = 1000 kg. The floor of
	// 0.001 keeps the result above zero for a shapeless component, as AddImpulse divides by it.
	return FMath::Max(0.001f, float(Size.X * Size.Y * Size.Z * 0.001));
}

void UPrimitiveComponent::WakeAllRigidBodies()
{
	bAwake = true;
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		FRecordedPhysicsEvent Event;
		Event.Kind = FRecordedPhysicsEvent::EKind::Wake;
		Event.Component = this;
		Scene->RecordEvent(Event);
	}
}

void UPrimitiveComponent::PutAllRigidBodiesToSleep()
{
	bAwake = false;
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		FRecordedPhysicsEvent Event;
		Event.Kind = FRecordedPhysicsEvent::EKind::Sleep;
		Event.Component = this;
		Scene->RecordEvent(Event);
	}
}

// Ignored, and not recorded, unless the component simulates. BoneName only goes into the record;
// the velocity belongs to the whole component.
void UPrimitiveComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
	if (!bSimulatePhysics)
	{
		return;
	}
	// An impulse of 500 on a mass of 50 adds 10 to the velocity; with bVelChange it adds 500,
	// whatever the mass.
	LinearVelocity += bVelChange ? Impulse : Impulse / double(GetMass());
	bAwake = true;
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		FRecordedPhysicsEvent Event;
		Event.Kind = FRecordedPhysicsEvent::EKind::Impulse;
		Event.Component = this;
		// The record keeps the impulse as passed in, before any division by mass.
		Event.Vector = Impulse;
		Event.BoneName = BoneName;
		Event.bVelChange = bVelChange;
		Scene->RecordEvent(Event);
	}
}

// Handled as a plain mass-scaled impulse: Location adds no spin and is not recorded.
void UPrimitiveComponent::AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName)
{
	AddImpulse(Impulse, BoneName, false);
}

void UPrimitiveComponent::AddTorqueInRadians(FVector Torque, FName BoneName, bool bAccelChange)
{
	if (!bSimulatePhysics)
	{
		return;
	}
	// Only an acceleration change turns into angular velocity, converted to degrees: a torque of
	// pi about an axis adds 180. A plain torque is recorded and leaves the velocity alone.
	if (bAccelChange)
	{
		AngularVelocityDegrees += Torque * (180.0 / DOUBLE_PI);
	}
	bAwake = true;
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		FRecordedPhysicsEvent Event;
		Event.Kind = FRecordedPhysicsEvent::EKind::Torque;
		Event.Component = this;
		Event.Vector = Torque;
		Event.BoneName = BoneName;
		Event.bVelChange = bAccelChange;
		Scene->RecordEvent(Event);
	}
}

// Leaves a record only, and only while simulating; neither the velocity nor the awake flag
// changes.
void UPrimitiveComponent::AddForce(FVector Force, FName BoneName, bool bAccelChange)
{
	if (!bSimulatePhysics)
	{
		return;
	}
	if (IPhysicsScene* Scene = GetPhysicsScene())
	{
		FRecordedPhysicsEvent Event;
		Event.Kind = FRecordedPhysicsEvent::EKind::Force;
		Event.Component = this;
		Event.Vector = Force;
		Event.BoneName = BoneName;
		Event.bVelChange = bAccelChange;
		Scene->RecordEvent(Event);
	}
}

// Applies whether or not the component simulates, and leaves no record.
void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
	LinearVelocity = bAddToCurrent ? LinearVelocity + NewVel : NewVel;
}

void UPrimitiveComponent::ResetPhysicsState()
{
	LinearVelocity = FVector::ZeroVector;
}

// Materials.

int32 UPrimitiveComponent::GetNumMaterials() const
{
	return FMath::Max(AssetMaterials.Num(), OverrideMaterials.Num());
}

// An override that is null or no longer resolves falls back to the asset's material, so setting
// null on a slot uncovers the asset material again. An index outside both lists gives null.
UMaterialInterface* UPrimitiveComponent::GetMaterial(int32 ElementIndex) const
{
	if (ElementIndex >= 0 && ElementIndex < OverrideMaterials.Num())
	{
		if (UMaterialInterface* Override = OverrideMaterials[ElementIndex].Get())
		{
			return Override;
		}
	}
	return ElementIndex >= 0 && ElementIndex < AssetMaterials.Num() ? AssetMaterials[ElementIndex].Get() : nullptr;
}

void UPrimitiveComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	// Bounds the growth below, as a slot index is otherwise free to lie past the asset's slots.
	if (ElementIndex < 0 || ElementIndex >= 256)
	{
		return;
	}
	if (OverrideMaterials.Num() <= ElementIndex)
	{
		// Setting slot 3 on an empty list makes four entries; 0 to 2 stay null and keep showing
		// their asset materials.
		OverrideMaterials.SetNum(ElementIndex + 1);
	}
	OverrideMaterials[ElementIndex] = Material;
}

void UPrimitiveComponent::SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material)
{
	const int32 Index = GetMaterialIndex(MaterialSlotName);
	if (Index != INDEX_NONE)
	{
		SetMaterial(Index, Material);
	}
}

// INDEX_NONE for an unknown name; among equal names the first slot is found.
int32 UPrimitiveComponent::GetMaterialIndex(FName MaterialSlotName) const
{
	return MaterialSlotNames.Find(MaterialSlotName);
}

TArray<FName> UPrimitiveComponent::GetMaterialSlotNames() const
{
	return MaterialSlotNames;
}

UMaterialInstanceDynamic* UPrimitiveComponent::CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* SourceMaterial, FName OptionalName)
{
	// Slot 0 is accepted even when there are no materials yet, hence the minimum of 1.
	if (ElementIndex < 0 || ElementIndex >= FMath::Max(GetNumMaterials(), 1))
	{
		return nullptr;
	}
	UMaterialInterface* Source = SourceMaterial ? SourceMaterial : GetMaterial(ElementIndex);
	// Without an explicit source, a dynamic material already in the slot is reused, so repeated
	// calls keep the parameters set on it. An explicit source gets a new instance even if it is
	// dynamic itself.
	if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Source); Existing && !SourceMaterial)
	{
		return Existing;
	}
	// This component becomes the outer, which is how EmptyOverrideMaterialsAndDestroyOwnDynamics
	// finds the instance later.
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Source, this, OptionalName);
	SetMaterial(ElementIndex, Instance);
	return Instance;
}

// Puts a dynamic Parent into the slot as it is, so several components can share one instance; any
// other Parent gets a new instance. A null Parent is refused.
UMaterialInstanceDynamic* UPrimitiveComponent::CreateAndSetMaterialInstanceDynamicFromMaterial(int32 ElementIndex, UMaterialInterface* Parent)
{
	if (!Parent || ElementIndex < 0 || ElementIndex >= FMath::Max(GetNumMaterials(), 1))
	{
		return nullptr;
	}
	if (UMaterialInstanceDynamic* Dynamic = Cast<UMaterialInstanceDynamic>(Parent))
	{
		SetMaterial(ElementIndex, Dynamic);
		return Dynamic;
	}
	return CreateDynamicMaterialInstance(ElementIndex, Parent);
}

void UPrimitiveComponent::SetScalarParameterValueOnMaterials(FName ParameterName, float ParameterValue)
{
	const int32 Num = GetNumMaterials();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// An empty slot is skipped, as it would otherwise receive an instance without a parent.
		if (!GetMaterial(Index))
		{
			continue;
		}
		if (UMaterialInstanceDynamic* Dynamic = CreateDynamicMaterialInstance(Index))
		{
			Dynamic->SetScalarParameterValue(ParameterName, ParameterValue);
		}
	}
}

void UPrimitiveComponent::EmptyOverrideMaterials()
{
	OverrideMaterials.Reset();
}

// Covers the dynamic instances whose outer is this component, including ones no longer in a slot.
// Instances made under another object only lose their place here. The overrides are dropped first,
// so no slot points to an instance being marked.
void UPrimitiveComponent::EmptyOverrideMaterialsAndDestroyOwnDynamics()
{
	OverrideMaterials.Reset();
	TArray<UObject*> Inners;
	GetInnerObjects(Inners);
	for (UObject* Inner : Inners)
	{
		if (Inner && Inner->IsA(UMaterialInstanceDynamic::StaticClass()) && !Inner->IsGarbage())
		{
			Inner->MarkAsGarbage();
		}
	}
}

// Replaces the asset's slots and leaves the overrides in place, so an override still covers its
// index afterwards.
void UPrimitiveComponent::SetMaterialSlots(const TArray<FName>& SlotNames, const TArray<UMaterialInterface*>& Materials)
{
	MaterialSlotNames = SlotNames;
	AssetMaterials.Reset();
	for (UMaterialInterface* Material : Materials)
	{
		AssetMaterials.Add(TWeakObjectPtr<UMaterialInterface>(Material));
	}
	// Gives each asset material a name entry: one name with three materials gains two NAME_None
	// entries. Surplus names are kept.
	while (MaterialSlotNames.Num() < AssetMaterials.Num())
	{
		MaterialSlotNames.Add(NAME_None);
	}
}

// Shapes.

UShapeComponent::UShapeComponent()
{
	bGenerateOverlapEvents = true;
}

// One factor for shapes that must stay round: the smallest absolute axis scale. A scale of (2,
// -0.5, 3) gives 0.5.
float UShapeComponent::GetShapeScale() const
{
	const FVector Scale = GetComponentScale().GetAbs();
	return float(FMath::Min3(Scale.X, Scale.Y, Scale.Z));
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
	SphereRadius = FMath::Max(0.0f, InSphereRadius);
	// Reports the new shape to the scene before the overlap refresh that depends on it.
	OnShapeChanged();
	if (bUpdateOverlaps)
	{
		OnCollisionSettingsChanged();
	}
}

bool USphereComponent::GetCollisionShape(FCollisionShape& OutShape, float Inflation) const
{
	// A negative Inflation shrinks the sphere, at most down to radius 0.
	OutShape = FCollisionShape::MakeSphere(FMath::Max(0.0f, GetScaledSphereRadius() + Inflation));
	return true;
}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
	BoxExtent = InBoxExtent.GetAbs();
	OnShapeChanged();
	if (bUpdateOverlaps)
	{
		OnCollisionSettingsChanged();
	}
}

bool UBoxComponent::GetCollisionShape(FCollisionShape& OutShape, float Inflation) const
{
	// Inflation applies to each half-extent: (50, 50, 10) with -20 becomes (30, 30, 0) once the
	// last axis is clamped.
	const FVector Extent = GetScaledBoxExtent() + FVector(Inflation);
	OutShape = FCollisionShape::MakeBox(FVector(FMath::Max(0.0, Extent.X), FMath::Max(0.0, Extent.Y), FMath::Max(0.0, Extent.Z)));
	return true;
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
	CapsuleRadius = FMath::Max(0.0f, InRadius);
	// The half height includes the round cap, so it cannot be less than the radius: a radius of 40
	// with a half height of 20 is stored as 40 and 40. The radius must be clamped first.
	CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
	OnShapeChanged();
	if (bUpdateOverlaps)
	{
		OnCollisionSettingsChanged();
	}
}

bool UCapsuleComponent::GetCollisionShape(FCollisionShape& OutShape, float Inflation) const
{
	const float Scale = GetShapeScale();
	// Inflation is added after scaling and so is in world units: radius 40 and half height 90 at
	// scale 0.5 with Inflation 2 give 22 and 47.
	const float Radius = FMath::Max(0.0f, CapsuleRadius * Scale + Inflation);
	OutShape = FCollisionShape::MakeCapsule(Radius, FMath::Max(Radius, CapsuleHalfHeight * Scale + Inflation));
	return true;
}

// Level geometry.

void ABlockingVolume::PostInitProperties()
{
	Super::PostInitProperties();
	Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("Box")));
	SetRootComponent(Box.Get());
	Box->SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName, false);
	// Shape components start with overlap events on; a volume that only blocks turns them off.
	Box->SetGenerateOverlapEvents(false);
}

// Properties the level does not give leave the defaults from PostInitProperties; an unknown
// profile name is logged and keeps the current one.
void ABlockingVolume::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	FVector Extent;
	if (Properties.GetVector(TEXT("Extent"), Extent))
	{
		Box->SetBoxExtent(Extent, false);
	}
	if (const FString* Profile = Properties.Strings.Find(TEXT("Profile")))
	{
		Box->SetCollisionProfileName(FName(**Profile), false);
	}
}

void AStaticFloor::PostInitProperties()
{
	Super::PostInitProperties();
	// The box hangs below a separate root, so the actor's location marks the floor's surface and
	// not the box's centre.
	USceneComponent* Root = CreateDefaultSubobject<UDefaultSceneRootComponent>(FName(TEXT("Root")));
	SetRootComponent(Root);
	Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("Floor")));
	Box->SetupAttachment(Root);
	Box->SetCollisionProfileName(UCollisionProfile::BlockAll_ProfileName, false);
	Box->SetGenerateOverlapEvents(false);
	Box->SetBoxExtent(FVector(100000.0, 100000.0, 50.0), false);
	// Lowered by its half height of 50, the box spans -100 to 0 and its top lies level with the
	// root.
	Box->SetRelativeLocation(FVector(0.0, 0.0, -50.0));
}

void AStaticFloor::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	FVector Extent;
	if (Properties.GetVector(TEXT("Extent"), Extent))
	{
		Box->SetBoxExtent(Extent, false);
		// Keeps the top at the root's height for the new size: a Z extent of 200 puts the centre
		// at -200. GetAbs matches what SetBoxExtent does with a negative extent.
		Box->SetRelativeLocation(FVector(0.0, 0.0, -Extent.GetAbs().Z));
	}
}
