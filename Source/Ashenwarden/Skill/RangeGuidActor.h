// ARangeGuidActor: the pooled actor that shows one range guide in the world. It carries a
// URangeGuidDrawComponent under a plain scene root, places itself at the frame of a hit shape (a
// socket of a character's mesh, or the mesh itself) and hands the shape to its draw component.
// The range-guide notify state takes one from the spawn object's shared actor pool at the start of
// its window and gives it a pool life span of the window's length; the pool takes it back then.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"

class URangeGuidDrawComponent;
class USceneComponent;
class USkeletalMeshComponent;

class ARangeGuidActor : public APooledActor
{
	AW_CLASS(ARangeGuidActor, APooledActor)

public:
	ARangeGuidActor();
	void PostInitProperties() override;

	// Places the actor and sets the shape (Collision is only read). The base frame is the socket's
	// world transform; without the socket (or with an empty name) the mesh's world transform turned
	// by a local yaw of +90 degrees, so that the guide's forward is the mesh's +Y (its facing);
	// without a mesh the world origin. The shape's Location and Rotation are applied in that frame.
	void InitData(FHitCollision& Collision, USkeletalMeshComponent* Mesh, FName SocketName);
	// The actor transform InitData gives for the shape on the mesh at the socket.
	static FTransform GuideTransform(const FHitCollision& Collision, const USkeletalMeshComponent* Mesh, FName SocketName);

	void PoolBeginPlay() override { Super::PoolBeginPlay(); }
	void PoolEndPlay() override { Super::PoolEndPlay(); }

	USceneComponent* SceneComponent = nullptr;
	URangeGuidDrawComponent* GuidDrawComponent = nullptr;
};

// A guide class is stored by its name, or by its class asset's path ("/Game/..._C"); a name that
// does not resolve to a range guide leaves no class.
template <>
struct TReflectAsText<TSubclassOf<ARangeGuidActor>> : std::true_type
{
	static FString ToText(const TSubclassOf<ARangeGuidActor>& Class);
	static bool FromText(TSubclassOf<ARangeGuidActor>& Class, const FString& Text);
};
