// UMatParameterControlComponent: writes a list of scalar and vector values into the world's
// instance of a material parameter collection when play begins, so that a level or an actor sets
// the shared material parameters it needs. Entries are written in order (scalars, then vectors), so
// a later entry of the same name wins; the collection asset itself is not changed. The values show
// in the engine event log ("MaterialCollection.Scalar" / ".Vector").
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/MaterialParameterCollection.h"
#include "Engine/Object/Reflection.h"

class UMatParameterControlComponent : public UActorComponent
{
	AW_CLASS(UMatParameterControlComponent, UActorComponent)

public:
	void BeginPlay() override;

	// Components that wrote their values since the start of the run (control.dump).
	static int32 GetWriteCount();

	UMaterialParameterCollection* MaterialParameterCollion_ = nullptr;
	TArray<FCollectionScalarParameter> ScalarParameters_;
	TArray<FCollectionVectorParameter> VectorParameters_;

	AW_REFLECT(ScalarParameters_, VectorParameters_)
};
