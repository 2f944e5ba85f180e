// The look of a crowd-control state on the character's mesh: each slot wears a dynamic instance of
// the state's material carrying the slot's own "MainTex", and gets its own material back when no
// state's look is shown. The crowd-control component decides which state is shown.
//
// What the looks keep (the mesh's own materials, the dynamic materials made per state) lives in a
// small object owned by the character, made on the first look.
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterMesLook.h"

#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// The texture parameter the character materials and the crowd-control materials share.
	const FName MainTextureName(TEXT("MainTex"));
	const FName MesLookName(TEXT("MesLook"));
}

// The event-log categories (counted in the run's scene lines): a swap to a state's materials, and a
// return of the mesh's own.
const TCHAR* const AwMesLook::SwapCategory = TEXT("MesLook.Swap");
const TCHAR* const AwMesLook::RestoreCategory = TEXT("MesLook.Restore");

class UQVMesLook : public UObject
{
	AW_CLASS(UQVMesLook, UObject)

public:
	struct FStateMaterials
	{
		EMesmerizedState State = EMesmerizedState::None;
		TArray<TWeakObjectPtr<UMaterialInstanceDynamic>> Materials;
	};

	// The mesh's own materials and their "MainTex" textures, captured before the first swap.
	TArray<TWeakObjectPtr<UMaterialInterface>> OrigMaterials;
	TArray<TWeakObjectPtr<UTexture>> OrigMainTexture;
	bool bOrigSaved = false;
	// The dynamic materials of each state shown so far, reused when the state comes back.
	TArray<FStateMaterials> StateMaterials;
	EMesmerizedState Shown = EMesmerizedState::None;

	void SaveOrig(USkeletalMeshComponent& Mesh)
	{
		TArray<TWeakObjectPtr<UMaterialInterface>> Materials;
		TArray<TWeakObjectPtr<UTexture>> Textures;
		for (int32 Slot = 0; Slot < Mesh.GetNumMaterials(); ++Slot)
		{
			UMaterialInterface* Material = Mesh.GetMaterial(Slot);
			UTexture* Texture = nullptr;
			if (!Material || !Material->GetTextureParameterValue(MainTextureName, Texture))
			{
				Texture = nullptr;
			}
			Materials.Add(Material);
			Textures.Add(Texture);
		}
		// A mesh of other materials (a pooled character reused for another kind) makes the kept
		// looks stale: they carry the old textures.
		bool bSame = Materials.Num() == OrigMaterials.Num();
		for (int32 Slot = 0; bSame && Slot < Materials.Num(); ++Slot)
		{
			bSame = Materials[Slot] == OrigMaterials[Slot] && Textures[Slot] == OrigMainTexture[Slot];
		}
		if (!bSame)
		{
			// The stale looks go (none is on the mesh: a look is captured afresh only once the
			// mesh wears its own materials again); kept, every reused character would add more.
			for (const FStateMaterials& Look : StateMaterials)
			{
				for (const TWeakObjectPtr<UMaterialInstanceDynamic>& Weak : Look.Materials)
				{
					UMaterialInstanceDynamic* Material = Weak.Get();
					if (Material && !Materials.Contains(TWeakObjectPtr<UMaterialInterface>(Material)))
					{
						Material->MarkAsGarbage();
					}
				}
			}
			StateMaterials.Reset();
		}
		OrigMaterials = MoveTemp(Materials);
		OrigMainTexture = MoveTemp(Textures);
		bOrigSaved = true;
	}
};

UQVMesLook* AwMesLook::Find(const AQVCharacter& Character)
{
	TArray<UObject*> Inners;
	Character.GetInnerObjects(Inners);
	for (UObject* Inner : Inners)
	{
		if (UQVMesLook* Look = Cast<UQVMesLook>(Inner); Look && IsValid(Look))
		{
			return Look;
		}
	}
	return nullptr;
}

EMesmerizedState AwMesLook::GetShownState(const AQVCharacter& Character)
{
	const UQVMesLook* Look = Find(Character);
	return Look ? Look->Shown : EMesmerizedState::None;
}

void AQVCharacter::ShowMesmerizedMaterial(EMesmerizedState State, const FString& MaterialPath)
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	if (!MeshComp)
	{
		return;
	}
	UQVMesLook* Look = AwMesLook::Find(*this);
	if (State == EMesmerizedState::None)
	{
		if (!Look || !Look->bOrigSaved)
		{
			return;
		}
		for (int32 Slot = 0; Slot < Look->OrigMaterials.Num() && Slot < MeshComp->GetNumMaterials(); ++Slot)
		{
			MeshComp->SetMaterial(Slot, Look->OrigMaterials[Slot].Get());
		}
		// The next look captures the mesh's materials again (the mesh may change in between).
		Look->bOrigSaved = false;
		if (Look->Shown != EMesmerizedState::None)
		{
			FEngineEventLog::Get().Add(AwMesLook::RestoreCategory, GetName(), EnumToString(Look->Shown));
		}
		Look->Shown = EMesmerizedState::None;
		return;
	}
	if (!Look)
	{
		Look = NewObject<UQVMesLook>(this, MesLookName);
	}
	if (!Look->bOrigSaved)
	{
		Look->SaveOrig(*MeshComp);
	}
	UQVMesLook::FStateMaterials* Materials =
		Look->StateMaterials.FindByPredicate([State](const UQVMesLook::FStateMaterials& Each) { return Each.State == State; });
	if (!Materials)
	{
		UMaterialInterface* Source = MaterialPath.IsEmpty() ? nullptr : Cast<UMaterialInterface>(StaticLoadObject(UMaterialInterface::StaticClass(), MaterialPath));
		if (!Source)
		{
			return;
		}
		Materials = &Look->StateMaterials.Emplace_GetRef();
		Materials->State = State;
		for (int32 Slot = 0; Slot < Look->OrigMaterials.Num(); ++Slot)
		{
			UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(Source, Look);
			if (Dynamic && Look->OrigMainTexture.IsValidIndex(Slot) && Look->OrigMainTexture[Slot].IsValid())
			{
				Dynamic->SetTextureParameterValue(MainTextureName, Look->OrigMainTexture[Slot].Get());
			}
			Materials->Materials.Add(Dynamic);
		}
	}
	for (int32 Slot = 0; Slot < Materials->Materials.Num() && Slot < MeshComp->GetNumMaterials(); ++Slot)
	{
		MeshComp->SetMaterial(Slot, Materials->Materials[Slot].Get());
	}
	Look->Shown = State;
	FEngineEventLog::Get().Add(AwMesLook::SwapCategory, GetName(), FString::Printf(TEXT("%s on %d slots"), *EnumToString(State), Materials->Materials.Num()));
}
