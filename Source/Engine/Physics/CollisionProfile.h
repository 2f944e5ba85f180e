// Collision profiles and channel names, read from the engine settings (Config/DefaultEngine.ini):
//
//   [Collision]
//   +Channels=GameTraceChannel2,HitTarget,Ignore     ; slot, name, response of profiles that omit it
//   +Profiles=PlayerPawn
//   [CollisionProfile.PlayerPawn]
//   CollisionEnabled=QueryAndPhysics                 ; NoCollision, QueryOnly, PhysicsOnly, QueryAndPhysics
//   ObjectType=Pawn                                  ; a channel by slot or name
//   Default=Block                                    ; the response to every channel not listed
//   Responses=Visibility:Ignore,HitTarget:Overlap    ; channel:response pairs
//
// Channels are named by their engine names ("WorldStatic", "Pawn", "GameTraceChannel2", also with
// the "ECC_" prefix) or by the names given to them; names and responses ignore case. The built-in
// profiles "NoCollision", "BlockAll" and "Pawn" (object type Pawn, blocking all but Visibility)
// exist even when the settings omit them; a profile of the settings with the same name replaces them. A broken line is skipped with a warning.
//
// The table is read on first use and again after Reload (a new world calls it, so that tests and
// setting changes take effect).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Physics/CollisionTypes.h"

struct FCollisionResponseTemplate
{
	FName Name;
	ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	ECollisionChannel ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer ResponseToChannels;
};

class UCollisionProfile
{
public:
	static UCollisionProfile* Get();

	static const FName NoCollision_ProfileName;
	static const FName BlockAll_ProfileName;
	static const FName Pawn_ProfileName;
	static const FName CustomCollisionProfileName;

	void Reload();
	bool GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const;
	int32 GetNumOfProfiles() const { EnsureLoaded(); return Profiles.Num(); }
	// A channel by engine or given name; false when none matches.
	bool FindChannel(const FString& Name, ECollisionChannel& OutChannel) const;
	// The given name of a channel, else its engine name ("GameTraceChannel2").
	FName GetChannelName(ECollisionChannel Channel) const;
	static const TCHAR* GetEngineChannelName(ECollisionChannel Channel);
	static bool ParseResponse(const FString& Text, ECollisionResponse& OutResponse);
	static bool ParseCollisionEnabled(const FString& Text, ECollisionEnabled::Type& OutType);

private:
	void EnsureLoaded() const;
	void Load();

	bool bLoaded = false;
	TArray<FCollisionResponseTemplate> Profiles;
	FName ChannelNames[ECC_MAX];
};
