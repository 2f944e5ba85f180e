// UCtrl_Artifact: one record per enabled artifact row in the table's order, the artifacts that can
// still be levelled (unlocked, below their maximum level), and the records the artifact summon's
// results are made of. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Artifact.h"
#include "Engine/Object/Object.h"

class UCtrl_Artifact : public UObject
{
	AW_CLASS(UCtrl_Artifact, UObject)

public:
	TArray<TObjectPtr<UData_Artifact>> ArrayArtifact_;

	void AddData(UData_Artifact* Artifact)
	{
		if (Artifact)
		{
			ArrayArtifact_.Add(Artifact);
		}
	}
	const TArray<TObjectPtr<UData_Artifact>>& GetData_Artifacts() const { return ArrayArtifact_; }
	TArray<UData_Artifact*> GetData_EnableArtifacts() const;
	UData_Artifact* FindArtifact(int32 ID) const;
	UData_Artifact* MakeArtifactFromID(int32 ID);
	void MakeArtifactFromID(UData_Artifact* Target, int32 ID);
};
