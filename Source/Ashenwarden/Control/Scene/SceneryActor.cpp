/*
 * Turns the fields of a level entry into a scenery actor with optional parts. PostInitProperties
 * makes the root and the mesh component, so they exist when ApplyLevelProperties hangs the rest on
 * them: a collision box, a see-through component and a writer of material parameters. A part whose
 * field is absent stays null, and so does its getter's result. Names of actors that fade along are
 * only stored at that stage; BeginPlay turns them into actors.
 */
#include "Ashenwarden/Control/Scene/SceneryActor.h"

#include "Ashenwarden/Control/Scene/MatParameterControlComponent.h"
#include "Ashenwarden/Control/Scene/SeeThroughComponent.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/StaticMeshComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogScenery, Log, All);

const FName ASceneryActor::SeeThroughProfileName = FName(TEXT("SeeThroughScenery"));

namespace
{
	// Returns null in silence when the key is absent or empty, since the part is optional. A path
	// that loads nothing, or an asset of another type that the cast turns away, also gives null
	// but is logged.
	template <typename T>
	T* LoadNamed(const FLevelActorProperties& Properties, const TCHAR* Key, const AActor* Actor)
	{
		const FString* Path = Properties.Strings.Find(Key);
		if (!Path || Path->IsEmpty())
		{
			return nullptr;
		}
		T* Loaded = Cast<T>(StaticLoadObject(T::StaticClass(), *Path));
		if (!Loaded)
		{
			UE_LOG(LogScenery, Warning, TEXT("%s: %s \"%s\" does not load; left out"), *Actor->GetName(), Key, **Path);
		}
		return Loaded;
	}
}

void ASceneryActor::PostInitProperties()
{
	Super::PostInitProperties();
	Root = CreateDefaultSubobject<UDefaultSceneRootComponent>(FName(TEXT("Root")));
	SetRootComponent(Root);
	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("Mesh")));
	Mesh->SetupAttachment(Root);
	// The shown mesh takes no part in collision; the box made from "Extent" does that, so its
	// shape need not follow the mesh.
	Mesh->SetCollisionProfileName(FName(TEXT("NoCollision")), false);
}

void ASceneryActor::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	if (UStaticMesh* Asset = LoadNamed<UStaticMesh>(Properties, TEXT("Mesh"), this))
	{
		Mesh->SetStaticMesh(Asset);
	}
	FVector Extent;
	if (Properties.GetVector(TEXT("Extent"), Extent))
	{
		Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("Collision")));
		Box->SetupAttachment(Root);
		Box->SetGenerateOverlapEvents(false);
		Box->SetBoxExtent(Extent, false);
		const FString* Profile = Properties.Strings.Find(TEXT("Profile"));
		Box->SetCollisionProfileName(Profile ? FName(**Profile) : SeeThroughProfileName, false);
	}
	// "FadeTime" and "AddSeeingThroughActors" are read only inside this branch, so they have no
	// effect without a see-through material that loads.
	if (UMaterialInterface* Material = LoadNamed<UMaterialInterface>(Properties, TEXT("SeeThroughMaterial"), this))
	{
		SeeThrough = CreateDefaultSubobject<USeeThroughComponent>(FName(TEXT("SeeThrough")));
		SeeThrough->SeeThroughMatInterface = Material;
		// Anything but exactly one number leaves the component's own default of 0.25 in place.
		if (const TArray<double>* FadeTime = Properties.FindNumbers(TEXT("FadeTime")); FadeTime && FadeTime->Num() == 1)
		{
			SeeThrough->FadeTime = float((*FadeTime)[0]);
		}
		if (const FString* Names = Properties.Strings.Find(TEXT("AddSeeingThroughActors")))
		{
			TArray<FString> Parts;
			// Empty parts are dropped and blanks around a name trimmed: "WallA, TreeB,," gives
			// WallA and TreeB.
			Names->ParseIntoArray(Parts, TEXT(","), true);
			for (const FString& Part : Parts)
			{
				FadeWithNames.Add(FName(*Part.TrimStartAndEnd()));
			}
		}
	}
	if (UMaterialParameterCollection* Collection = LoadNamed<UMaterialParameterCollection>(Properties, TEXT("Collection"), this))
	{
		Parameters = CreateDefaultSubobject<UMatParameterControlComponent>(FName(TEXT("MatParameters")));
		Parameters->MaterialParameterCollion_ = Collection;
		for (const TPair<FString, TArray<double>>& Entry : Properties.Numbers)
		{
			// Both prefixes are 7 characters long, hence Mid(7): "Scalar.Wetness" with [0.5] sets
			// Wetness to 0.5. An entry with the wrong number of values is passed over without a
			// warning.
			if (Entry.Key.StartsWith(TEXT("Scalar.")) && Entry.Value.Num() == 1)
			{
				FCollectionScalarParameter Scalar;
				Scalar.ParameterName = FName(*Entry.Key.Mid(7));
				Scalar.DefaultValue = float(Entry.Value[0]);
				Parameters->ScalarParameters_.Add(Scalar);
			}
			else if (Entry.Key.StartsWith(TEXT("Vector.")) && Entry.Value.Num() == 4)
			{
				FCollectionVectorParameter Vector;
				Vector.ParameterName = FName(*Entry.Key.Mid(7));
				Vector.DefaultValue = FLinearColor(float(Entry.Value[0]), float(Entry.Value[1]), float(Entry.Value[2]), float(Entry.Value[3]));
				Parameters->VectorParameters_.Add(Vector);
			}
		}
	}
}

void ASceneryActor::BeginPlay()
{
	Super::BeginPlay();
	// The actors that fade along are known once the whole level is spawned: the see-through
	// component prepares their materials again with them.
	if (SeeThrough && FadeWithNames.Num() > 0)
	{
		for (TActorIterator<AActor> It(GetWorld()); It; ++It)
		{
			// The actor itself is left out because its own meshes are gathered anyway. A stored
			// name that no actor bears is ignored without a warning.
			if (*It != this && FadeWithNames.Contains(It->GetFName()))
			{
				SeeThrough->AddSeeingThroughActors.Add(*It);
			}
		}
		SeeThrough->RefreshMeshData();
	}
}
