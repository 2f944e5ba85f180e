/*
 * Resolves material parameters by walking from a material up through its parents, and lets dynamic
 * instances override them. Each value lookup stops at the first material that holds the name, so a
 * child hides its parents. GetParentMaterial supplies every step of these walks and may load an
 * asset on the way. The Set methods of a dynamic instance write only to its own maps and add an
 * event log entry; the two Copy methods write without one.
 */
#include "Engine/Framework/MaterialInterface.h"

#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Bounds each walk up the parents, so a chain that loops back on itself ends instead of
	// hanging the game.
	constexpr int32 MaxMaterialChain = 8;

	// The detail texts of parameter entries, made when the event log is read: "Dissolve=0.5",
	// "HitColor=(R=1,G=0,B=0,A=1)".
	FString DescribeScalar(const FEngineEventArgs& Args) { return FString::Printf(TEXT("%s=%g"), *Args.Name.ToString(), Args.Numbers[0]); }
	FString DescribeVector(const FEngineEventArgs& Args)
	{
		return Args.Name.ToString() + TEXT("=") +
			FString::Printf(TEXT("(R=%g,G=%g,B=%g,A=%g)"), Args.Numbers[0], Args.Numbers[1], Args.Numbers[2], Args.Numbers[3]);
	}
}

// ---- Materials ----------------------------------------------------------------------------------

UMaterialInterface* UMaterialInterface::GetParentMaterial() const
{
	if (UMaterialInterface* Live = ParentObject.Get())
	{
		return Live;
	}
	if (Parent.IsEmpty())
	{
		return nullptr;
	}
	UMaterialInterface* Loaded = Cast<UMaterialInterface>(StaticLoadObject(UMaterialInterface::StaticClass(), Parent));
	// The cast drops const only to cache the result. The reference is weak, so if the parent is
	// destroyed a later call loads from the Parent path again.
	const_cast<UMaterialInterface*>(this)->ParentObject = Loaded;
	return Loaded == this ? nullptr : Loaded;
}

UMaterialInterface* UMaterialInterface::GetBaseMaterial()
{
	UMaterialInterface* Current = this;
	for (int32 Depth = 0; Depth < MaxMaterialChain; ++Depth)
	{
		UMaterialInterface* Next = Current->GetParentMaterial();
		if (!Next)
		{
			break;
		}
		Current = Next;
	}
	return Current;
}

// Leaves OutValue untouched when it returns false, so a caller can preset a fallback, as
// K2_GetScalarParameterValue does with 0. An instance without Dissolve over a parent that sets it
// to 0.5 yields 0.5.
bool UMaterialInterface::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	const UMaterialInterface* Current = this;
	for (int32 Depth = 0; Current && Depth < MaxMaterialChain; ++Depth, Current = Current->GetParentMaterial())
	{
		if (const float* Found = Current->ScalarParameters.Find(ParameterName))
		{
			OutValue = *Found;
			return true;
		}
	}
	return false;
}

bool UMaterialInterface::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	const UMaterialInterface* Current = this;
	for (int32 Depth = 0; Current && Depth < MaxMaterialChain; ++Depth, Current = Current->GetParentMaterial())
	{
		if (const FLinearColor* Found = Current->VectorParameters.Find(ParameterName))
		{
			OutValue = *Found;
			return true;
		}
	}
	return false;
}

bool UMaterialInterface::GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const
{
	// Unlike the scalar and vector lookups, this clears OutValue up front, so a failed lookup
	// gives null.
	OutValue = nullptr;
	const UMaterialInterface* Current = this;
	for (int32 Depth = 0; Current && Depth < MaxMaterialChain; ++Depth, Current = Current->GetParentMaterial())
	{
		// A texture set in code wins over an authored path on the same material. Its entry ends
		// the search even when the texture is null or gone, so setting null hides the parents'
		// texture.
		if (const TWeakObjectPtr<UTexture>* Object = Current->TextureObjects.Find(ParameterName))
		{
			OutValue = Object->Get();
			return OutValue != nullptr;
		}
		if (const FString* Path = Current->TextureParameters.Find(ParameterName))
		{
			OutValue = Cast<UTexture>(StaticLoadObject(UTexture::StaticClass(), *Path));
			return OutValue != nullptr;
		}
	}
	return false;
}

void UMaterialInterface::GetTextureParameterNames(TArray<FName>& OutNames) const
{
	OutNames.Reset();
	const UMaterialInterface* Current = this;
	for (int32 Depth = 0; Current && Depth < MaxMaterialChain; ++Depth, Current = Current->GetParentMaterial())
	{
		for (const TPair<FName, FString>& Pair : Current->TextureParameters)
		{
			if (!OutNames.Contains(Pair.Key))
			{
				OutNames.Add(Pair.Key);
			}
		}
	}
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name)
{
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter ? InOuter : GetTransientPackage(), UMaterialInstanceDynamic::StaticClass(), Name);
	// Holding the parent directly lets GetParentMaterial return it without a load while it is
	// alive.
	Instance->ParentObject = ParentMaterial;
	if (ParentMaterial)
	{
		Instance->Parent = ParentMaterial->GetName();
	}
	return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	ScalarParameters.Add(ParameterName, Value);
	FEngineEventArgs Args;
	Args.Name = ParameterName;
	Args.Numbers[0] = double(Value);
	FEngineEventLog::Get().AddDeferred(TEXT("Material.Scalar"), GetFName(), &DescribeScalar, Args);
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
	VectorParameters.Add(ParameterName, Value);
	FEngineEventArgs Args;
	Args.Name = ParameterName;
	Args.Numbers[0] = double(Value.R);
	Args.Numbers[1] = double(Value.G);
	Args.Numbers[2] = double(Value.B);
	Args.Numbers[3] = double(Value.A);
	FEngineEventLog::Get().AddDeferred(TEXT("Material.Vector"), GetFName(), &DescribeVector, Args);
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
	TextureObjects.Add(ParameterName, Value);
	// The text is built at once, unlike that of the scalar and vector entries, so it keeps the
	// texture's name as of this call.
	FEngineEventLog::Get().Add(TEXT("Material.Texture"), GetName(),
		ParameterName.ToString() + TEXT("=") + (Value ? Value->GetName() : FString(TEXT("None"))));
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
	float Value = 0.0f;
	GetScalarParameterValue(ParameterName, Value);
	return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
	FLinearColor Value;
	GetVectorParameterValue(ParameterName, Value);
	return Value;
}

// Takes only what these three maps of Source hold, not what it inherits. Names set here but not in
// Source keep their values.
void UMaterialInstanceDynamic::CopyParameterOverrides(UMaterialInterface* Source)
{
	if (!Source)
	{
		return;
	}
	for (const TPair<FName, float>& Pair : Source->ScalarParameters)
	{
		ScalarParameters.Add(Pair.Key, Pair.Value);
	}
	for (const TPair<FName, FLinearColor>& Pair : Source->VectorParameters)
	{
		VectorParameters.Add(Pair.Key, Pair.Value);
	}
	for (const TPair<FName, FString>& Pair : Source->TextureParameters)
	{
		TextureParameters.Add(Pair.Key, Pair.Value);
	}
}

// Walks up as GetBaseMaterial does, which is not const and so cannot be called here. A BlendMode
// stored on an instance that has a parent is ignored.
EBlendMode UMaterialInterface::GetBlendMode() const
{
	const UMaterialInterface* Current = this;
	for (int32 Depth = 0; Depth < MaxMaterialChain; ++Depth)
	{
		const UMaterialInterface* Next = Current->GetParentMaterial();
		if (!Next)
		{
			break;
		}
		Current = Next;
	}
	return Current->BlendMode;
}

void UMaterialInstanceDynamic::CopyInterpParameters(UMaterialInstance* Source)
{
	// The values Source shows: its own, then those its parents set (the nearest one wins).
	TSet<FName> Copied;
	const UMaterialInterface* Current = Source;
	for (int32 Depth = 0; Current && Depth < MaxMaterialChain; ++Depth)
	{
		for (const TPair<FName, float>& Pair : Current->ScalarParameters)
		{
			// The check is against Copied, not this instance's own map, because values already
			// here must be overwritten. If Source has Dissolve 0.5 and its parent has Dissolve 0
			// and Glow 2, the result is Dissolve 0.5 and Glow 2.
			if (!Copied.Contains(Pair.Key))
			{
				ScalarParameters.Add(Pair.Key, Pair.Value);
				Copied.Add(Pair.Key);
			}
		}
		for (const TPair<FName, FLinearColor>& Pair : Current->VectorParameters)
		{
			if (!Copied.Contains(Pair.Key))
			{
				VectorParameters.Add(Pair.Key, Pair.Value);
				Copied.Add(Pair.Key);
			}
		}
		Current = Current->GetParentMaterial();
	}
}
