/*
 * Turns a level's JSON text into a plain description and then spawns that description into a
 * world. Parse touches no world and resolves no class, so a misspelt class name shows up only when
 * SpawnActors looks it up. Bad entries are skipped one by one, and the rest of the level still
 * loads. Widgets go through a function pointer shared by the whole process, which SetWidgetMaker
 * has to install before SpawnWidgets can show anything.
 */
#include "Engine/Framework/LevelLoader.h"

#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelLoader, Log, All);

namespace
{
	// The outputs are written only once all three values have proved to be numbers, so [1, "x", 3]
	// returns false and leaves A, B and C as they were.
	bool ReadTriple(const TSharedPtr<FJsonObject>& Object, const FString& Field, double& A, double& B, double& C)
	{
		const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
		if (!Object->TryGetArrayField(Field, Values) || !Values || Values->Num() != 3)
		{
			return false;
		}
		double Out[3] = {0.0, 0.0, 0.0};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			const TSharedPtr<FJsonValue>& Value = (*Values)[Index];
			if (!Value || Value->Type != EJson::Number)
			{
				return false;
			}
			Out[Index] = Value->AsNumber();
		}
		A = Out[0];
		B = Out[1];
		C = Out[2];
		return true;
	}
}

namespace
{
	// Appends every number of a value (arrays flattened); false when anything else is inside.
	bool FlattenNumbers(const TSharedPtr<FJsonValue>& Value, TArray<double>& Out, int32 Depth)
	{
		// The field's own value is depth 0, so a number may sit inside at most four nested arrays.
		// The limit also bounds the recursion on deeply nested input.
		if (!Value || Depth > 4)
		{
			return false;
		}
		if (Value->Type == EJson::Number)
		{
			Out.Add(Value->AsNumber());
			return true;
		}
		if (Value->Type != EJson::Array)
		{
			return false;
		}
		// [[1, 2], [3, 4]] appends 1, 2, 3, 4. Numbers found before a bad item stay in Out, so a
		// caller must discard the array when the result is false.
		for (const TSharedPtr<FJsonValue>& Item : Value->AsArray())
		{
			if (!FlattenNumbers(Item, Out, Depth + 1))
			{
				return false;
			}
		}
		return true;
	}

	void ReadProperties(const FJsonObject& Entry, FLevelActorProperties& Out)
	{
		// Fields that Parse reads itself. A new actor field handled there belongs in this list
		// too, or it also reaches the actor as a free property.
		static const TCHAR* Known[] = {TEXT("Class"), TEXT("Name"), TEXT("Tags"), TEXT("PlayerStartTag"), TEXT("Location"),
			TEXT("Rotation"), TEXT("Scale")};
		for (const auto& Field : Entry.Values)
		{
			bool bKnown = false;
			for (const TCHAR* Name : Known)
			{
				bKnown = bKnown || Field.Key == Name;
			}
			if (bKnown || !Field.Value)
			{
				continue;
			}
			if (Field.Value->Type == EJson::String)
			{
				Out.Strings.Add(Field.Key, Field.Value->AsString());
				continue;
			}
			// A fresh array for each field keeps the leftovers of a failed flatten out of the next
			// one. Booleans, objects and mixed arrays are dropped without a warning, while an
			// empty array is stored as an empty list.
			TArray<double> Numbers;
			if (FlattenNumbers(Field.Value, Numbers, 0))
			{
				Out.Numbers.Add(Field.Key, MoveTemp(Numbers));
			}
		}
	}
}

bool FLevelLoader::IsValidLevelName(const FString& LevelName)
{
	if (LevelName.IsEmpty() || LevelName.Len() > 128)
	{
		return false;
	}
	for (int32 Index = 0; Index < LevelName.Len(); ++Index)
	{
		const char C = LevelName[Index];
		const bool bOk = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '-';
		if (!bOk)
		{
			return false;
		}
	}
	return true;
}

FString FLevelLoader::FindLevelFile(const FString& ContentDir, const FString& LevelName)
{
	if (!IsValidLevelName(LevelName))
	{
		return FString();
	}
	const FString MapsDir = FPaths::Combine(ContentDir, TEXT("Maps"));
	// The exact spelling is tried first: it needs no folder listing, and it wins when two files
	// differ only in case.
	const FString Exact = FPaths::Combine(MapsDir, LevelName + TEXT(".json"));
	if (FPaths::FileExists(Exact))
	{
		return Exact;
	}
	// Asset names ignore case; the file system does not.
	TArray<FString> Names;
	IFileManager::Get().FindFiles(Names, MapsDir, TEXT(".json"));
	const FString Wanted = LevelName + TEXT(".json");
	for (const FString& Name : Names)
	{
		if (Name.Equals(Wanted, ESearchCase::IgnoreCase))
		{
			return FPaths::Combine(MapsDir, Name);
		}
	}
	return FString();
}

bool FLevelLoader::Parse(const FString& JsonText, FLevelDesc& OutLevel, FString* OutError)
{
	// Clears whatever the caller's description held, so a failed parse leaves an empty level and
	// not a mix of two.
	OutLevel = FLevelDesc();
	TSharedPtr<FJsonObject> Root;
	FString Error;
	if (!FJsonSerializer::DeserializeObject(JsonText, Root, &Error) || !Root)
	{
		if (OutError)
		{
			*OutError = FString::Printf(TEXT("not a JSON object (%s)"), *Error);
		}
		return false;
	}
	Root->TryGetStringField(TEXT("GameMode"), OutLevel.GameMode);

	const TArray<TSharedPtr<FJsonValue>>* Widgets = nullptr;
	if (Root->TryGetArrayField(TEXT("Widgets"), Widgets) && Widgets)
	{
		int32 WidgetIndex = -1;
		for (const TSharedPtr<FJsonValue>& Value : *Widgets)
		{
			// Counted before the entry is checked, so the index in the warning is the zero-based
			// position in the file, skipped entries included.
			++WidgetIndex;
			const TSharedPtr<FJsonObject> Entry = Value && Value->Type == EJson::Object ? Value->AsObject() : nullptr;
			FLevelWidgetDesc Desc;
			if (!Entry || !Entry->TryGetStringField(TEXT("Class"), Desc.ClassName) || Desc.ClassName.IsEmpty())
			{
				UE_LOG(LogLevelLoader, Warning, TEXT("Level widget %d has no class; skipped"), WidgetIndex);
				continue;
			}
			double ZOrder = 0.0;
			if (Entry->TryGetNumberField(TEXT("ZOrder"), ZOrder))
			{
				// The range is tested before the cast because converting a double that does not
				// fit an int32 is undefined. Values outside it become 0 and are not clamped:
				// 2000000 gives 0, while 2.9 is cut to 2.
				Desc.ZOrder = ZOrder >= -1000000.0 && ZOrder <= 1000000.0 ? int32(ZOrder) : 0;
			}
			Entry->TryGetStringField(TEXT("RequiresClass"), Desc.RequiredClass);
			OutLevel.Widgets.Add(MoveTemp(Desc));
		}
	}

	const TArray<TSharedPtr<FJsonValue>>* Actors = nullptr;
	if (!Root->TryGetArrayField(TEXT("Actors"), Actors) || !Actors)
	{
		// A level without an actor list is valid; its game mode and widgets have already been
		// read.
		return true;
	}
	int32 Index = -1;
	for (const TSharedPtr<FJsonValue>& Value : *Actors)
	{
		++Index;
		const TSharedPtr<FJsonObject> Entry = Value && Value->Type == EJson::Object ? Value->AsObject() : nullptr;
		FLevelActorDesc Desc;
		if (!Entry || !Entry->TryGetStringField(TEXT("Class"), Desc.ClassName) || Desc.ClassName.IsEmpty())
		{
			UE_LOG(LogLevelLoader, Warning, TEXT("Level actor %d has no class; skipped"), Index);
			continue;
		}
		FString Name;
		if (Entry->TryGetStringField(TEXT("Name"), Name) && !Name.IsEmpty())
		{
			Desc.Name = FName(*Name);
		}
		TArray<FString> Tags;
		if (Entry->TryGetStringArrayField(TEXT("Tags"), Tags))
		{
			for (const FString& Tag : Tags)
			{
				Desc.Tags.Add(FName(*Tag));
			}
		}
		FString StartTag;
		if (Entry->TryGetStringField(TEXT("PlayerStartTag"), StartTag) && !StartTag.IsEmpty())
		{
			Desc.PlayerStartTag = FName(*StartTag);
		}
		// The three variables are reused for each field, so the result of ReadTriple decides
		// whether they count. A missing or malformed field keeps the default from FLevelActorDesc,
		// such as a scale of one.
		double A = 0.0, B = 0.0, C = 0.0;
		if (ReadTriple(Entry, TEXT("Location"), A, B, C))
		{
			Desc.Location = FVector(A, B, C);
		}
		if (ReadTriple(Entry, TEXT("Rotation"), A, B, C))
		{
			Desc.Rotation = FRotator(A, B, C);
		}
		if (ReadTriple(Entry, TEXT("Scale"), A, B, C))
		{
			Desc.Scale = FVector(A, B, C);
		}
		ReadProperties(*Entry, Desc.Properties);
		OutLevel.Actors.Add(MoveTemp(Desc));
	}
	return true;
}

UClass* FLevelLoader::ResolveClass(const FString& NameOrPath)
{
	const FString Trimmed = NameOrPath.TrimStartAndEnd();
	if (Trimmed.IsEmpty())
	{
		return nullptr;
	}
	if (Trimmed.Contains(TEXT("/")))
	{
		if (UClass* ByPath = UClass::FindClassByAssetPath(Trimmed))
		{
			return ByPath;
		}
		// "/Script/Module.ClassName" names a native class.
		FString Left, Right;
		// Splitting at the last dot turns "/Script/Engine.PlayerStart" into "/Script/Engine" and
		// "PlayerStart"; only the class name is looked up, and the module part is ignored.
		if (Trimmed.Split(TEXT("."), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd) && Left.StartsWith(TEXT("/Script/")))
		{
			return UClass::FindClass(Right);
		}
		// A class asset of the content ("/Game/.../BP_X.BP_X_C") is read on first use.
		return Trimmed.StartsWith(TEXT("/Game/"), ESearchCase::IgnoreCase) ? StaticLoadClass(UObject::StaticClass(), nullptr, Trimmed) : nullptr;
	}
	return UClass::FindClass(Trimmed);
}

int32 FLevelLoader::SpawnActors(UWorld* World, const FLevelDesc& Level)
{
	if (!World)
	{
		return 0;
	}
	int32 Spawned = 0;
	for (const FLevelActorDesc& Desc : Level.Actors)
	{
		UClass* Class = ResolveClass(Desc.ClassName);
		// The null test must come first, as the other two use the class. A class that exists but
		// is abstract or no actor gets the same warning as an unknown one.
		if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->IsAbstract())
		{
			UE_LOG(LogLevelLoader, Warning, TEXT("Level %s: unknown actor class %s; skipped"), *World->GetName(), *Desc.ClassName);
			continue;
		}
		FActorSpawnParameters Params;
		Params.Name = Desc.Name;
		AActor* Actor = World->SpawnActor(Class, &Desc.Location, &Desc.Rotation, Params);
		if (!Actor)
		{
			continue;
		}
		// Scale, tags and start tag are set before ApplyLevelProperties, so an actor's own
		// handling of its properties can rely on them.
		Actor->SetActorScale3D(Desc.Scale);
		for (const FName& Tag : Desc.Tags)
		{
			Actor->Tags.AddUnique(Tag);
		}
		if (APlayerStart* Start = Cast<APlayerStart>(Actor))
		{
			Start->PlayerStartTag = Desc.PlayerStartTag;
		}
		Actor->ApplyLevelProperties(Desc.Properties);
		++Spawned;
	}
	return Spawned;
}

namespace
{
	// Null until a maker is installed. Installing another replaces it, since only one is held.
	FLevelLoader::FWidgetMaker GWidgetMaker = nullptr;
}

void FLevelLoader::SetWidgetMaker(FWidgetMaker Maker)
{
	GWidgetMaker = Maker;
}

int32 FLevelLoader::SpawnWidgets(UWorld* World, const FLevelDesc& Level)
{
	// A level without widgets returns before the maker is checked, so it raises no warning when
	// none is installed.
	if (!World || Level.Widgets.Num() == 0)
	{
		return 0;
	}
	if (!GWidgetMaker)
	{
		UE_LOG(LogLevelLoader, Warning, TEXT("Level %s lists %d widgets but no widget module is linked"), *World->GetName(), Level.Widgets.Num());
		return 0;
	}
	return GWidgetMaker(World, Level.Widgets);
}

UWorld* FLevelLoader::SpawnPrivateWorld(UWorld* RunningWorld, const FLevelDesc& Level, FName WorldName)
{
	// Both branches are cast to UObject* because the conditional operator needs one common type.
	// With no running world the outer is null.
	UObject* Outer = RunningWorld && RunningWorld->GetGameInstance() ? static_cast<UObject*>(RunningWorld->GetGameInstance())
																   : static_cast<UObject*>(RunningWorld);
	UGameInstance* Instance = NewObject<UGameInstance>(Outer);
	UWorld* World = NewObject<UWorld>(Instance, UWorld::StaticClass(), WorldName);
	// The instance is set before any actor is spawned, so actors can reach it through their world
	// from the start.
	World->SetGameInstance(Instance);
	SpawnActors(World, Level);
	// Play begins only after the whole list is spawned, so an actor can find the level's other
	// actors when its play begins. The level's GameMode and Widgets are not used here.
	World->BeginPlayOfActors();
	return World;
}
