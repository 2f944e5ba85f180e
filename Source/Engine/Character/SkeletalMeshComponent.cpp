/*
 * Loads a skeletal mesh asset's bounds and materials, and runs the component that carries such a
 * mesh in the world. SetSkeletalMesh stores the asset weakly and passes on its slots; the socket
 * and bounds queries read the asset afresh on each call and give an empty or zero result once it
 * is gone. Each tick advances the animation clock, hands over to one ticker function shared by all
 * components, then broadcasts to listeners. The anim instance is also held weakly, and is made
 * from a class or supplied by the caller.
 */
#include "Engine/Character/SkeletalMeshComponent.h"

#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	USkeletalMeshComponent::FAnimationTicker GAnimationTicker = nullptr;
}

const FMeshSocket* USkeletalMesh::FindSocket(FName SocketName) const
{
	// The first match wins when names repeat. The returned pointer aims into Sockets, so it must
	// not be kept across a change to that array.
	for (const FMeshSocket& Socket : Sockets)
	{
		if (Socket.SocketName == SocketName)
		{
			return &Socket;
		}
	}
	return nullptr;
}

void USkeletalMesh::ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems)
{
	const TSharedPtr<FJsonObject>* BoundsJson = nullptr;
	if (Json.TryGetObjectField(TEXT("Bounds"), BoundsJson) && BoundsJson && *BoundsJson)
	{
		// Each corner starts from the current bounds, so an asset may give just one. Both are
		// checked together before anything is stored: a Min of (0, 0, 200) without a Max meets the
		// default Max.Z of 180 and is refused.
		FVector Min = Bounds.Min;
		FVector Max = Bounds.Max;
		const TSharedPtr<FJsonObject>* Corner = nullptr;
		if ((*BoundsJson)->TryGetObjectField(TEXT("Min"), Corner) && Corner && *Corner)
		{
			FJsonObjectConverter::JsonObjectToStruct(**Corner, Min);
		}
		if ((*BoundsJson)->TryGetObjectField(TEXT("Max"), Corner) && Corner && *Corner)
		{
			FJsonObjectConverter::JsonObjectToStruct(**Corner, Max);
		}
		if (Min.X < Max.X && Min.Y < Max.Y && Min.Z < Max.Z)
		{
			Bounds = FBox(Min, Max);
		}
		else
		{
			OutProblems.Add(TEXT("Bounds: Min is not below Max; the default bounds are kept"));
		}
	}
	const TArray<TSharedPtr<FJsonValue>>* MaterialPaths = nullptr;
	if (Json.TryGetArrayField(TEXT("Materials"), MaterialPaths) && MaterialPaths)
	{
		// A mesh has a handful of slots; more than this is no mesh.
		constexpr int32 MaxSlots = 64;
		Materials.Reset();
		for (int32 Index = 0; Index < MaterialPaths->Num() && Index < MaxSlots; ++Index)
		{
			FString Path;
			const TSharedPtr<FJsonValue>& Value = (*MaterialPaths)[Index];
			UMaterialInterface* Material = nullptr;
			if (Value && Value->TryGetString(Path) && !Path.IsEmpty())
			{
				Material = Cast<UMaterialInterface>(StaticLoadObject(UMaterialInterface::StaticClass(), Path));
			}
			if (!Material)
			{
				OutProblems.Add(FString::Printf(TEXT("Materials[%d] gives no material; the slot stays empty"), Index));
			}
			// A failed load still adds a null entry, so later materials keep the index of their
			// slot.
			Materials.Add(Material);
		}
	}
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
	bGenerateOverlapEvents = false;
}

void USkeletalMeshComponent::SetAnimationTicker(FAnimationTicker Ticker)
{
	GAnimationTicker = Ticker;
}

USkeletalMeshComponent::FAnimationTicker USkeletalMeshComponent::GetAnimationTicker()
{
	return GAnimationTicker;
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	TickAnimation(DeltaTime);
	// The ticker may have destroyed this component, in which case the listeners are not called.
	if (IsValid(this))
	{
		OnBoneTransformsFinalized.Broadcast();
	}
}

void USkeletalMeshComponent::TickAnimation(float DeltaTime)
{
	if (!bPauseAnims)
	{
		// A tick of 0.5 s at rate 2 adds 1.0 s. A pause stops only this clock: the ticker below
		// still runs and gets the unscaled DeltaTime, so rate and pause are left to it.
		AnimationTime += double(DeltaTime) * double(GlobalAnimRateScale);
	}
	if (GAnimationTicker)
	{
		GAnimationTicker(*this, DeltaTime);
	}
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	SkeletalMesh = NewMesh;
	// The socket frames come from the mesh: what is attached to them may have moved.
	NotifyTransformChanged();
	TArray<UMaterialInterface*> Materials;
	TArray<FName> Slots;
	if (NewMesh)
	{
		Slots = NewMesh->MaterialSlotNames;
		for (const TWeakObjectPtr<UMaterialInterface>& Material : NewMesh->Materials)
		{
			Materials.Add(Material.Get());
		}
		if (!NewMesh->PhysicsAssetName.IsNone())
		{
			PhysicsAssetName = NewMesh->PhysicsAssetName;
		}
	}
	SetMaterialSlots(Slots, Materials);
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
	AnimClass = NewClass;
	if (UObject* Old = AnimScriptInstance.Get())
	{
		// The replaced instance is retired here, because dropping the weak pointer alone would not
		// destroy it.
		Old->MarkAsGarbage();
	}
	AnimScriptInstance.Reset();
	if (NewClass && !NewClass->IsAbstract())
	{
		AnimScriptInstance = NewObject<UObject>(this, NewClass);
	}
}

void USkeletalMeshComponent::SetAnimInstanceObject(UObject* Instance)
{
	AnimScriptInstance = Instance;
	AnimClass = Instance ? Instance->GetClass() : nullptr;
}

bool USkeletalMeshComponent::GetLocalSocketFrame(FName SocketName, FVector& OutLocation, FRotator& OutRotation) const
{
	const USkeletalMesh* Mesh = SkeletalMesh.Get();
	const FMeshSocket* Socket = Mesh ? Mesh->FindSocket(SocketName) : nullptr;
	if (!Socket)
	{
		return false;
	}
	OutLocation = Socket->RelativeLocation;
	OutRotation = Socket->RelativeRotation;
	return true;
}

bool USkeletalMeshComponent::DoesSocketExist(FName SocketName) const
{
	const USkeletalMesh* Mesh = SkeletalMesh.Get();
	return Mesh && Mesh->FindSocket(SocketName) != nullptr;
}

TArray<FName> USkeletalMeshComponent::GetAllSocketNames() const
{
	TArray<FName> Names;
	if (const USkeletalMesh* Mesh = SkeletalMesh.Get())
	{
		for (const FMeshSocket& Socket : Mesh->Sockets)
		{
			Names.Add(Socket.SocketName);
		}
	}
	return Names;
}

FName USkeletalMeshComponent::GetSocketBoneName(FName SocketName) const
{
	const USkeletalMesh* Mesh = SkeletalMesh.Get();
	const FMeshSocket* Socket = Mesh ? Mesh->FindSocket(SocketName) : nullptr;
	return Socket ? Socket->BoneName : NAME_None;
}

FBox USkeletalMeshComponent::GetBounds() const
{
	const USkeletalMesh* Mesh = SkeletalMesh.Get();
	const FBox Local = Mesh ? Mesh->Bounds : FBox(FVector::ZeroVector, FVector::ZeroVector);
	const FTransform Transform = GetComponentTransform();
	FBox World;
	// Rotation can make any corner the outermost one, so all eight are transformed. The bits of
	// Corner choose Max or Min per axis: 5 is binary 101 and gives Max.X, Min.Y, Max.Z.
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		const FVector P((Corner & 1) ? Local.Max.X : Local.Min.X, (Corner & 2) ? Local.Max.Y : Local.Min.Y, (Corner & 4) ? Local.Max.Z : Local.Min.Z);
		World += Transform.TransformPosition(P);
	}
	return World;
}
