// Levels are small JSON files, Content/Maps/<Name>.json:
//
//   {
//     "GameMode": "LoginGameMode",
//     "Actors": [
//       { "Class": "PlayerStart", "Name": "Start_Pre", "Tags": ["Pre"], "PlayerStartTag": "Pre",
//         "Location": [0, 0, 100], "Rotation": [0, 90, 0], "Scale": [1, 1, 1] }
//     ]
//   }
//
// "GameMode" (optional) names the level's game mode class by class name or asset path. Each actor
// names its class the same way; the other fields are optional. Any further field of an actor entry
// (a number, a string, or an array of numbers, nested arrays flattened in order) reaches the
// spawned actor's ApplyLevelProperties before play: the extents of world-static boxes, the corners
// of navigation polygons. A level name may hold only letters,
// digits, "_" and "-", so that no name can reach a file outside the maps folder.
//
// "Widgets" (optional) lists the user widgets the level makes and shows when it begins play, as its
// level script would: { "Class": "/Game/UI/X/WL_A.WL_A_C", "ZOrder": 0 }, each made in the level's
// world (it goes with the level) and added to the viewport at its z-order, in the listed order. A
// class that does not load, or an entry without a class, is reported and skipped.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Object/Object.h"

class UWorld;

struct FLevelActorDesc
{
	FString ClassName;
	FName Name;
	TArray<FName> Tags;
	FName PlayerStartTag;
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	FVector Scale = FVector::OneVector;
	FLevelActorProperties Properties;
};

struct FLevelWidgetDesc
{
	FString ClassName;
	int32 ZOrder = 0;
	// "RequiresClass": a native class that only some builds have (a developers' panel); a build
	// without it leaves the widget out without an error.
	FString RequiredClass;
};

struct FLevelDesc
{
	FString GameMode;
	TArray<FLevelActorDesc> Actors;
	TArray<FLevelWidgetDesc> Widgets;
};

struct FLevelLoader
{
	static bool IsValidLevelName(const FString& LevelName);
	// The file of a level under the content folder (matched ignoring case), or empty when none.
	static FString FindLevelFile(const FString& ContentDir, const FString& LevelName);
	// Parses a level file's text. Broken actor entries are skipped with a warning; a text that is
	// not a JSON object fails with a message.
	static bool Parse(const FString& JsonText, FLevelDesc& OutLevel, FString* OutError);
	// Spawns the level's actors into the world (they begin play with the world). Actors whose class
	// is unknown are skipped with a warning. Returns the number spawned.
	static int32 SpawnActors(UWorld* World, const FLevelDesc& Level);
	// A game instance and a world of their own on the level, its actors spawned and begun: how a
	// developer command plays a level beside the running game and leaves that game alone. They live
	// under the running world's game instance (the running world without one); the caller destroys
	// the world's game instance when done.
	static UWorld* SpawnPrivateWorld(UWorld* RunningWorld, const FLevelDesc& Level, FName WorldName);
	// A class by name ("PlayerStart", "APlayerStart") or asset path ("/Game/.../BP_X.BP_X_C"; a class
	// asset not loaded yet is read from the content).
	static UClass* ResolveClass(const FString& NameOrPath);

	// Makes and shows the level's widgets (the widget module installs the maker; without it a level
	// that lists widgets is reported). Returns the number shown.
	using FWidgetMaker = int32 (*)(UWorld* World, const TArray<FLevelWidgetDesc>& Widgets);
	static void SetWidgetMaker(FWidgetMaker Maker);
	static int32 SpawnWidgets(UWorld* World, const FLevelDesc& Level);
};
