/*
 * Copies the configured values into the collection once, at BeginPlay; without a collection
 * nothing is written or counted.
 */
#include "Ashenwarden/Control/Scene/MatParameterControlComponent.h"

namespace
{
	int32 GWrites = 0;
}

int32 UMatParameterControlComponent::GetWriteCount()
{
	return GWrites;
}

void UMatParameterControlComponent::BeginPlay()
{
	Super::BeginPlay();
	if (!MaterialParameterCollion_)
	{
		return;
	}
	for (const FCollectionScalarParameter& Entry : ScalarParameters_)
	{
		UKismetMaterialLibrary::SetScalarParameterValue(this, MaterialParameterCollion_, Entry.ParameterName, Entry.DefaultValue);
	}
	for (const FCollectionVectorParameter& Entry : VectorParameters_)
	{
		UKismetMaterialLibrary::SetVectorParameterValue(this, MaterialParameterCollion_, Entry.ParameterName, Entry.DefaultValue);
	}
	// Counts components, not values: one with both lists empty still adds 1.
	++GWrites;
}
