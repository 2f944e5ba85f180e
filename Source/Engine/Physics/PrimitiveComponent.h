// Primitive components: scene components with a collision shape, responses and events.
//
// A primitive with a shape (sphere, box, capsule) joins its world's collision scene when it begins
// play and leaves it at end of play, in that order (registration order is the order of overlap
// results and of overlap events at ties). Collision settings come from a profile of the engine
// settings (UCollisionProfile) or are set one by one (the profile name becomes "Custom").
//
// Overlap events: a component with bGenerateOverlapEvents, query collision on and a shape overlaps
// another such component when both respond to each other's object type with at least Overlap and
// not both with Block (a pair that blocks both ways collides instead). The collision scene updates
// the overlaps of every world in the world's overlap phase, after movement; UpdateOverlaps does it
// at once for one component. A change of collision settings on a playing component updates its
// overlaps at once (switching collision off ends them). Events: end overlaps first, then begins,
// each pair in registration order, the earlier-registered component told first.
//
// Hit events (OnComponentHit) come from a sweeping move stopped by a blocking hit: the mover and
// the component it hit are both told.
//
// Simulation is flags and records, not a physics engine: SetSimulatePhysics, mass overrides,
// wake-ups and impulses go to the scene (IPhysicsScene), which records them. An impulse with
// bVelChange changes the recorded linear velocity by the impulse, otherwise by impulse / mass.
// No body moves by itself.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/CollisionShape.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Physics/CollisionTypes.h"

class APawn;
class UMaterialInterface;
class UMaterialInstanceDynamic;
class IPhysicsScene;

using FComponentBeginOverlapSignature = TMulticastDelegate<void(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
	UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)>;
using FComponentEndOverlapSignature = TMulticastDelegate<void(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
	UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)>;
using FComponentHitSignature = TMulticastDelegate<void(UPrimitiveComponent* HitComponent, AActor* OtherActor,
	UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)>;

// The switch of a component's overlap events: a bool that counts every write to any component's
// switch, so that the collision scene reads the switches again only after one was written.
struct FOverlapEventsSwitch
{
	bool bValue = false;
	static inline uint64 Writes = 0;
	FOverlapEventsSwitch(bool bInValue = false) : bValue(bInValue) {}
	FOverlapEventsSwitch(const FOverlapEventsSwitch& Other) : bValue(Other.bValue) {}
	FOverlapEventsSwitch& operator=(bool bInValue)
	{
		bValue = bInValue;
		++Writes;
		return *this;
	}
	FOverlapEventsSwitch& operator=(const FOverlapEventsSwitch& Other) { return *this = Other.bValue; }
	operator bool() const { return bValue; }
};

class UPrimitiveComponent : public USceneComponent
{
	AW_CLASS(UPrimitiveComponent, USceneComponent)

public:
	UPrimitiveComponent();

	FComponentBeginOverlapSignature OnComponentBeginOverlap;
	FComponentEndOverlapSignature OnComponentEndOverlap;
	FComponentHitSignature OnComponentHit;

	FOverlapEventsSwitch bGenerateOverlapEvents = false;
	bool bCanEverAffectNavigation = false;
	bool bReceivesDecals = true;
	bool bRenderCustomDepth = false;
	int32 CustomDepthStencilValue = 0;
	// Whether characters may step up onto it.
	bool bCanCharacterStepUpOn = true;
	// Whether a simulated body reports its collisions as hits; kept for the code that sets it.
	bool bNotifyRigidBodyCollision = false;
	// Render settings, kept for the assets that set them; this headless engine draws nothing.
	bool AlwaysLoadOnClient = true;
	bool AlwaysLoadOnServer = true;
	bool bOwnerNoSee = false;
	bool bCastDynamicShadow = true;
	bool bAffectDynamicIndirectLighting = true;

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void BeginDestroy() override;

	// The query shape in world space; false when the component has none (it then never collides).
	virtual bool GetCollisionShape(FCollisionShape& OutShape, float Inflation = 0.0f) const { return false; }
	FQuat GetComponentQuat() const { return GetComponentRotation().Quaternion(); }
	virtual FBox GetBounds() const;

	// Collision settings.
	void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	FName GetCollisionProfileName() const { return CollisionProfileName; }
	void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	bool IsCollisionEnabled() const { return CollisionEnabled != ECollisionEnabled::NoCollision; }
	// Query collision of this component and its actor.
	bool IsQueryCollisionEnabled() const;
	void SetCollisionObjectType(ECollisionChannel Channel);
	ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const { return Responses.GetResponse(Channel); }
	const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return Responses; }
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
	void SetCanEverAffectNavigation(bool bRelevant) { bCanEverAffectNavigation = bRelevant; }
	bool CanCharacterStepUp(const APawn* Pawn) const { return bCanCharacterStepUpOn; }

	// Overlaps (as of the last update).
	void UpdateOverlaps();
	void GetOverlappingActors(TArray<AActor*>& OutOverlappingActors, UClass* ClassFilter = nullptr) const;
	void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
	bool IsOverlappingActor(const AActor* Other) const;
	bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
	const TArray<FOverlapInfo>& GetOverlapInfos() const { return OverlappingComponents; }

	// Moves, sweeping the shape when asked (see USceneComponent::MoveComponent).
	bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
		ETeleportType Teleport = ETeleportType::None) override;
	// Whether the shape at its place overlaps a blocking body of the world (not of its own actor).
	bool IsEncroaching(const FVector& Location, FVector* OutAdjustment = nullptr) const;

	// Simulation flags and records.
	virtual void SetSimulatePhysics(bool bSimulate);
	bool IsSimulatingPhysics(FName BoneName = NAME_None) const { return bSimulatePhysics; }
	void SetAllBodiesSimulatePhysics(bool bNewSimulate) { SetSimulatePhysics(bNewSimulate); }
	void SetMassOverrideInKg(FName BoneName = NAME_None, float MassInKg = 1.0f, bool bOverrideMass = true);
	float GetMass() const;
	void SetEnableGravity(bool bGravityEnabled) { bEnableGravity = bGravityEnabled; }
	bool IsGravityEnabled() const { return bEnableGravity; }
	void WakeAllRigidBodies();
	void WakeRigidBody(FName BoneName = NAME_None) { WakeAllRigidBodies(); }
	void PutAllRigidBodiesToSleep();
	bool IsAnyRigidBodyAwake() const { return bAwake; }
	void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
	void AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName = NAME_None);
	void AddForce(FVector Force, FName BoneName = NAME_None, bool bAccelChange = false);
	// A torque in radians: recorded; with bAccelChange the angular velocity changes by it at once.
	void AddTorqueInRadians(FVector Torque, FName BoneName = NAME_None, bool bAccelChange = false);
	void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	void SetAllPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false) { SetPhysicsLinearVelocity(NewVel, bAddToCurrent); }
	FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None) const { return LinearVelocity; }
	void SetPhysicsAngularVelocityInDegrees(FVector NewAngVel, bool bAddToCurrent = false, FName BoneName = NAME_None)
	{
		AngularVelocityDegrees = bAddToCurrent ? AngularVelocityDegrees + NewAngVel : NewAngVel;
	}
	FVector GetPhysicsAngularVelocityInDegrees(FName BoneName = NAME_None) const { return AngularVelocityDegrees; }
	FVector GetComponentVelocity() const { return LinearVelocity; }
	// Clears velocity and sleeps (a teleport that resets physics does this).
	void ResetPhysicsState();

	// Rendering flags (recorded only).
	void SetRenderCustomDepth(bool bValue) { bRenderCustomDepth = bValue; }
	void SetCustomDepthStencilValue(int32 Value) { CustomDepthStencilValue = Value; }
	void SetReceivesDecals(bool bNewReceivesDecals) { bReceivesDecals = bNewReceivesDecals; }

	// Material slots: the asset's materials, and overrides set on the component.
	virtual int32 GetNumMaterials() const;
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
	void SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material);
	int32 GetMaterialIndex(FName MaterialSlotName) const;
	TArray<FName> GetMaterialSlotNames() const;
	UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* SourceMaterial = nullptr,
		FName OptionalName = NAME_None);
	UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamic(int32 ElementIndex) { return CreateDynamicMaterialInstance(ElementIndex); }
	// Puts the material on the slot: a dynamic instance directly, any other material as a new
	// dynamic instance of it (owned by the component). Null for a slot out of range or no material.
	UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamicFromMaterial(int32 ElementIndex, UMaterialInterface* Parent);
	// Sets the scalar on the dynamic instance of every slot, making one for a slot that has a
	// material but no instance yet (empty slots stay empty).
	void SetScalarParameterValueOnMaterials(FName ParameterName, float ParameterValue);
	void EmptyOverrideMaterials();
	// Drops every slot override and destroys the dynamic instances this component owns (those it
	// made for its slots): a pooled component's next use makes its own, and without this each use
	// would leave its instances behind until the component goes.
	void EmptyOverrideMaterialsAndDestroyOwnDynamics();
	// The asset's slots (a mesh sets them when its asset is assigned).
	void SetMaterialSlots(const TArray<FName>& SlotNames, const TArray<UMaterialInterface*>& Materials);

	// Used by the collision scene: the scene the component is registered with and its place there
	// (the scene sets both when it adds the component and clears them when it removes it or goes).
	int32 GetSceneIndex() const { return SceneIndex; }
	IPhysicsScene* GetRegisteredScene() const { return RegisteredScene; }
	void SetSceneLink(IPhysicsScene* Scene, int32 Index)
	{
		RegisteredScene = Scene;
		SceneIndex = Index;
	}
	// Every hand on the list counts as a change of it: the serial moves, and the scene's overlap
	// update compares the pairs of this component again.
	TArray<FOverlapInfo>& GetMutableOverlapInfos()
	{
		++OverlapInfoSerial;
		if (RegisteredScene)
		{
			NoteOverlapListChanged();
		}
		return OverlappingComponents;
	}
	uint32 GetOverlapInfoSerial() const { return OverlapInfoSerial; }
	// Tells the scene the overlap list was handed out for a change.
	void NoteOverlapListChanged();
	void DispatchBlockingHit(AActor* Owner, const FHitResult& BlockingHit);
	// The shape as the scene sees it; false without shape or query collision.
	bool GetSceneGeometry(FCollisionShape& OutShape, FVector& OutCenter, FQuat& OutRotation) const;
	// The same without the query-collision check (the scene checks it with the owner it keeps).
	bool GetShapeGeometry(FCollisionShape& OutShape, FVector& OutCenter, FQuat& OutRotation) const;
	// The rotation a shape is tested with: spheres, and upright capsules, at any yaw test as unturned.
	static FQuat GetShapeQuat(const FCollisionShape& Shape, const FRotator& Rotation);

protected:
	IPhysicsScene* GetPhysicsScene() const;
	// A new world transform or shape: the scene refreshes the component's bounds before its next query.
	void OnUpdateTransform() override;
	void OnOwnerCollisionChanged() override { MarkSceneBodyChanged(); }
	// Tells the scene that this body moved or changed its shape or collision settings.
	void MarkSceneBodyChanged();
	void OnShapeChanged();
	void OnCollisionSettingsChanged();
	void RegisterWithScene();
	void UnregisterFromScene();

	FName CollisionProfileName;
	ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	ECollisionChannel ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer Responses;
	TArray<FOverlapInfo> OverlappingComponents;
	uint32 OverlapInfoSerial = 0;
	int32 SceneIndex = INDEX_NONE;
	IPhysicsScene* RegisteredScene = nullptr;
	bool bSimulatePhysics = false;
	bool bEnableGravity = true;
	bool bAwake = false;
	bool bMassOverride = false;
	float MassOverrideKg = 0.0f;
	FVector LinearVelocity = FVector::ZeroVector;
	FVector AngularVelocityDegrees = FVector::ZeroVector;

	TArray<FName> MaterialSlotNames;
	TArray<TWeakObjectPtr<UMaterialInterface>> AssetMaterials;
	TArray<TWeakObjectPtr<UMaterialInterface>> OverrideMaterials;
};

// A primitive whose collision is a simple shape; overlap events on by default.
class UShapeComponent : public UPrimitiveComponent
{
	AW_CLASS(UShapeComponent, UPrimitiveComponent)

public:
	UShapeComponent();
	FColor ShapeColor = FColor(223, 149, 157, 255);

protected:
	// The smallest absolute component of the world scale (spheres and capsules scale uniformly).
	float GetShapeScale() const;
};

class USphereComponent : public UShapeComponent
{
	AW_CLASS(USphereComponent, UShapeComponent)

public:
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
	float GetUnscaledSphereRadius() const { return SphereRadius; }
	float GetScaledSphereRadius() const { return SphereRadius * GetShapeScale(); }
	bool GetCollisionShape(FCollisionShape& OutShape, float Inflation = 0.0f) const override;

protected:
	float SphereRadius = 32.0f;
};

class UBoxComponent : public UShapeComponent
{
	AW_CLASS(UBoxComponent, UShapeComponent)

public:
	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }
	FVector GetScaledBoxExtent() const { return BoxExtent * GetComponentScale().GetAbs(); }
	bool GetCollisionShape(FCollisionShape& OutShape, float Inflation = 0.0f) const override;

protected:
	FVector BoxExtent = FVector(32.0, 32.0, 32.0);
};

// A capsule standing along its local Z. The half height includes the hemispheres, so it is never
// less than the radius (a capsule as tall as it is wide is a sphere).
class UCapsuleComponent : public UShapeComponent
{
	AW_CLASS(UCapsuleComponent, UShapeComponent)

public:
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
	void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true) { SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps); }
	void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true) { SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps); }
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	float GetScaledCapsuleRadius() const { return CapsuleRadius * GetShapeScale(); }
	float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * GetShapeScale(); }
	void GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
	{
		OutRadius = GetScaledCapsuleRadius();
		OutHalfHeight = GetScaledCapsuleHalfHeight();
	}
	bool GetCollisionShape(FCollisionShape& OutShape, float Inflation = 0.0f) const override;

protected:
	float CapsuleRadius = 22.0f;
	float CapsuleHalfHeight = 44.0f;
};

// World-static geometry of a level: a box that blocks everything ("BlockingVolume", with
// "Extent": [x, y, z] half extents and optionally "Profile"), placed and rotated by the entry.
class ABlockingVolume : public AActor
{
	AW_CLASS(ABlockingVolume, AActor)

public:
	void PostInitProperties() override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;
	UBoxComponent* GetBox() const { return Box.Get(); }

private:
	TWeakObjectPtr<UBoxComponent> Box;
};

// The ground of a level: a world-static slab whose top face is the entry's location Z ("Extent"
// optional: half extents, default 100000 x 100000 x 50).
class AStaticFloor : public AActor
{
	AW_CLASS(AStaticFloor, AActor)

public:
	void PostInitProperties() override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;
	UBoxComponent* GetBox() const { return Box.Get(); }

private:
	TWeakObjectPtr<UBoxComponent> Box;
};
