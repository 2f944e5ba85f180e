/*
 * Searches and filters the artifact records by walking the list, passing over null entries, and
 * fills separate records from a listed one through CopyDefault.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"

TArray<UData_Artifact*> UCtrl_Artifact::GetData_EnableArtifacts() const
{
	TArray<UData_Artifact*> Out;
	for (const TObjectPtr<UData_Artifact>& Artifact : ArrayArtifact_)
	{
		if (Artifact && Artifact->CanLevelup())
		{
			Out.Add(Artifact.Get());
		}
	}
	return Out;
}

UData_Artifact* UCtrl_Artifact::FindArtifact(int32 ID) const
{
	for (const TObjectPtr<UData_Artifact>& Artifact : ArrayArtifact_)
	{
		if (Artifact && Artifact->GetID() == ID)
		{
			return Artifact.Get();
		}
	}
	return nullptr;
}

// The new record has this controller as its outer and stays out of ArrayArtifact_, so a later
// lookup still returns the listed one.
UData_Artifact* UCtrl_Artifact::MakeArtifactFromID(int32 ID)
{
	const UData_Artifact* Source = FindArtifact(ID);
	if (!Source)
	{
		return nullptr;
	}
	UData_Artifact* Made = NewObject<UData_Artifact>(this);
	Made->CopyDefault(Source);
	return Made;
}

// Target is left untouched when no record has the id.
void UCtrl_Artifact::MakeArtifactFromID(UData_Artifact* Target, int32 ID)
{
	if (const UData_Artifact* Source = FindArtifact(ID); Target && Source)
	{
		Target->CopyDefault(Source);
	}
}
