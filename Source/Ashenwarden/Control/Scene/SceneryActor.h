// ASceneryActor: a piece of level scenery as the level files describe it, standing in for the
// blueprint actors a level designer places (a wall, a tree, a roof with its see-through component,
// a level's material parameter settings). Everything comes from the level entry's fields:
//   "Mesh": a static mesh shown by the actor
//   "Extent": [x, y, z] half extents of its collision box (profile "SeeThroughScenery", which the
//             see-through traces of channel 27 meet), "Profile" to choose another
//   "SeeThroughMaterial": the see-through material: the actor gets a USeeThroughComponent;
//             "FadeTime": [seconds] and "AddSeeingThroughActors": "NameA,NameB" (level actor names)
//   "Collection": a material parameter collection: the actor gets a UMatParameterControlComponent
//             writing "Scalar.<Name>": [value] and "Vector.<Name>": [r, g, b, a] entries in file order
// A path that does not load leaves that part out, with a warning naming the actor.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class UBoxComponent;
class UMatParameterControlComponent;
class USeeThroughComponent;
class UStaticMeshComponent;

class ASceneryActor : public AActor
{
	AW_CLASS(ASceneryActor, AActor)

public:
	static const FName SeeThroughProfileName;

	void PostInitProperties() override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;
	void BeginPlay() override;

	UStaticMeshComponent* GetMesh() const { return Mesh; }
	UBoxComponent* GetBox() const { return Box; }
	USeeThroughComponent* GetSeeThrough() const { return SeeThrough; }

private:
	USceneComponent* Root = nullptr;
	UStaticMeshComponent* Mesh = nullptr;
	UBoxComponent* Box = nullptr;
	USeeThroughComponent* SeeThrough = nullptr;
	UMatParameterControlComponent* Parameters = nullptr;
	// Level actor names whose meshes fade with this one, resolved at BeginPlay.
	TArray<FName> FadeWithNames;
};
