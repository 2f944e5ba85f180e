/*
 * Builds the table of named collision profiles and channel names from three built-in profiles plus
 * the [Collision] config section, and answers lookups on it. The const lookups first go through
 * EnsureLoaded, so the table is built on first use, while the two text parsers are plain string
 * matching that needs no loaded state. Loading runs in a fixed order: channel names, built-in
 * profiles, then config profiles, which may refer to the channels and replace the built-ins.
 * GConfig is dereferenced during the load, so it must exist before the first lookup.
 */
#include "Engine/Physics/CollisionProfile.h"

#include "Engine/Config/ConfigCacheIni.h"

DEFINE_LOG_CATEGORY_STATIC(LogCollisionProfile, Log, All);

const FName UCollisionProfile::NoCollision_ProfileName(TEXT("NoCollision"));
const FName UCollisionProfile::BlockAll_ProfileName(TEXT("BlockAll"));
const FName UCollisionProfile::Pawn_ProfileName(TEXT("Pawn"));
const FName UCollisionProfile::CustomCollisionProfileName(TEXT("Custom"));

namespace
{
	// Indexed by the channel's numeric value, so the order must match ECollisionChannel. A new
	// channel needs its name at the same position: a missing entry would be a null pointer that
	// the name comparisons then read.
	const TCHAR* const EngineChannelNames[ECC_MAX] = {TEXT("WorldStatic"), TEXT("WorldDynamic"), TEXT("Pawn"), TEXT("Visibility"),
		TEXT("Camera"), TEXT("PhysicsBody"), TEXT("Vehicle"), TEXT("Destructible"), TEXT("EngineTraceChannel1"),
		TEXT("EngineTraceChannel2"), TEXT("EngineTraceChannel3"), TEXT("EngineTraceChannel4"), TEXT("EngineTraceChannel5"),
		TEXT("EngineTraceChannel6"), TEXT("GameTraceChannel1"), TEXT("GameTraceChannel2"), TEXT("GameTraceChannel3"),
		TEXT("GameTraceChannel4"), TEXT("GameTraceChannel5"), TEXT("GameTraceChannel6"), TEXT("GameTraceChannel7"),
		TEXT("GameTraceChannel8"), TEXT("GameTraceChannel9"), TEXT("GameTraceChannel10"), TEXT("GameTraceChannel11"),
		TEXT("GameTraceChannel12"), TEXT("GameTraceChannel13"), TEXT("GameTraceChannel14"), TEXT("GameTraceChannel15"),
		TEXT("GameTraceChannel16"), TEXT("GameTraceChannel17"), TEXT("GameTraceChannel18")};

	// The response of custom channels for profiles that do not name them.
	struct FChannelDefault
	{
		ECollisionChannel Channel = ECC_MAX;
		ECollisionResponse Response = ECR_Block;
	};
}

UCollisionProfile* UCollisionProfile::Get()
{
	static UCollisionProfile Instance;
	return &Instance;
}

const TCHAR* UCollisionProfile::GetEngineChannelName(ECollisionChannel Channel)
{
	return Channel < ECC_MAX ? EngineChannelNames[Channel] : TEXT("None");
}

// Accepts the word with or without the ECR_ prefix, in any case: " ecr_overlap " is trimmed, cut
// to "overlap" and gives ECR_Overlap. On failure OutResponse is left untouched, so callers can
// preset a fallback.
bool UCollisionProfile::ParseResponse(const FString& Text, ECollisionResponse& OutResponse)
{
	FString T = Text.TrimStartAndEnd();
	if (T.StartsWith(TEXT("ECR_"), ESearchCase::IgnoreCase))
	{
		T = T.RightChop(4);
	}
	if (T.Equals(TEXT("Ignore"), ESearchCase::IgnoreCase))
	{
		OutResponse = ECR_Ignore;
	}
	else if (T.Equals(TEXT("Overlap"), ESearchCase::IgnoreCase))
	{
		OutResponse = ECR_Overlap;
	}
	else if (T.Equals(TEXT("Block"), ESearchCase::IgnoreCase))
	{
		OutResponse = ECR_Block;
	}
	else
	{
		return false;
	}
	return true;
}

bool UCollisionProfile::ParseCollisionEnabled(const FString& Text, ECollisionEnabled::Type& OutType)
{
	const FString T = Text.TrimStartAndEnd();
	// The index found is cast straight to the enum, so this order must follow the enum's values;
	// "queryonly" matches index 1.
	static const TCHAR* const Names[] = {TEXT("NoCollision"), TEXT("QueryOnly"), TEXT("PhysicsOnly"), TEXT("QueryAndPhysics")};
	for (int32 I = 0; I < 4; ++I)
	{
		if (T.Equals(Names[I], ESearchCase::IgnoreCase))
		{
			OutType = ECollisionEnabled::Type(I);
			return true;
		}
	}
	return false;
}

// Matches either the engine name or the configured name of a slot. The lowest index wins, so a
// custom slot named "Camera" would not be found by that name; the engine's Camera channel comes
// first.
bool UCollisionProfile::FindChannel(const FString& Name, ECollisionChannel& OutChannel) const
{
	EnsureLoaded();
	FString T = Name.TrimStartAndEnd();
	if (T.StartsWith(TEXT("ECC_"), ESearchCase::IgnoreCase))
	{
		T = T.RightChop(4);
	}
	for (int32 I = 0; I < ECC_MAX; ++I)
	{
		if (T.Equals(EngineChannelNames[I], ESearchCase::IgnoreCase)
			|| (!ChannelNames[I].IsNone() && T.Equals(ChannelNames[I].ToString(), ESearchCase::IgnoreCase)))
		{
			OutChannel = ECollisionChannel(I);
			return true;
		}
	}
	return false;
}

FName UCollisionProfile::GetChannelName(ECollisionChannel Channel) const
{
	EnsureLoaded();
	if (Channel >= ECC_MAX)
	{
		return NAME_None;
	}
	return ChannelNames[Channel].IsNone() ? FName(EngineChannelNames[Channel]) : ChannelNames[Channel];
}

bool UCollisionProfile::GetProfileTemplate(FName ProfileName, FCollisionResponseTemplate& OutTemplate) const
{
	EnsureLoaded();
	for (const FCollisionResponseTemplate& Profile : Profiles)
	{
		if (Profile.Name == ProfileName)
		{
			// The caller gets a copy, which a later Reload does not change. On a miss OutTemplate
			// keeps its old contents.
			OutTemplate = Profile;
			return true;
		}
	}
	return false;
}

void UCollisionProfile::EnsureLoaded() const
{
	if (!bLoaded)
	{
		// The load is deferred state behind const lookups. The cast is legal because the instance
		// in Get is not itself const.
		const_cast<UCollisionProfile*>(this)->Load();
	}
}

void UCollisionProfile::Reload()
{
	bLoaded = false;
	Load();
}

void UCollisionProfile::Load()
{
	// Set before any work because the profile loop below calls FindChannel, which calls
	// EnsureLoaded; with the flag still false that would re-enter Load without end.
	bLoaded = true;
	Profiles.Reset();
	for (FName& Name : ChannelNames)
	{
		// Slots dropped from the config since the last load fall back to their engine names.
		Name = NAME_None;
	}

	// Channels first: profiles may name them.
	TArray<FChannelDefault> Defaults;
	TArray<FString> Channels;
	GConfig->GetArray(TEXT("Collision"), TEXT("Channels"), Channels, GEngineIni);
	for (const FString& Line : Channels)
	{
		TArray<FString> Parts;
		Line.ParseIntoArray(Parts, TEXT(","), true);
		ECollisionChannel Slot = ECC_MAX;
		ECollisionResponse Response = ECR_Block;
		bool bSlot = false;
		if (Parts.Num() >= 2)
		{
			FString SlotName = Parts[0].TrimStartAndEnd();
			if (SlotName.StartsWith(TEXT("ECC_"), ESearchCase::IgnoreCase))
			{
				SlotName = SlotName.RightChop(4);
			}
			for (int32 I = 0; I < ECC_MAX; ++I)
			{
				if (SlotName.Equals(EngineChannelNames[I], ESearchCase::IgnoreCase))
				{
					Slot = ECollisionChannel(I);
					bSlot = true;
				}
			}
		}
		// Slots below EngineTraceChannel1 are built in and cannot be renamed: "Pawn,Hero" is index
		// 2, below 8, and is skipped. The response is optional and stays Block when absent, but an
		// unreadable one rejects the whole line.
		if (!bSlot || Slot < ECC_EngineTraceChannel1 || (Parts.Num() >= 3 && !ParseResponse(Parts[2], Response)))
		{
			UE_LOG(LogCollisionProfile, Warning, TEXT("Collision channel line \"%s\" is not <custom slot>,<name>[,<response>]; skipped"), *Line);
			continue;
		}
		ChannelNames[Slot] = FName(*Parts[1].TrimStartAndEnd());
		FChannelDefault Default;
		Default.Channel = Slot;
		Default.Response = Response;
		Defaults.Add(Default);
	}

	// Keeps names unique: a later profile overwrites the earlier one in place, which lets a config
	// profile called Pawn replace the built-in.
	auto AddProfile = [this](const FCollisionResponseTemplate& Profile)
	{
		for (FCollisionResponseTemplate& Existing : Profiles)
		{
			if (Existing.Name == Profile.Name)
			{
				Existing = Profile;
				return;
			}
		}
		Profiles.Add(Profile);
	};

	// The built-in profiles set their responses directly; the per-channel defaults gathered above
	// are applied only to config profiles.
	FCollisionResponseTemplate NoCollision;
	NoCollision.Name = NoCollision_ProfileName;
	NoCollision.CollisionEnabled = ECollisionEnabled::NoCollision;
	NoCollision.ObjectType = ECC_WorldStatic;
	NoCollision.ResponseToChannels.SetAllChannels(ECR_Ignore);
	AddProfile(NoCollision);
	FCollisionResponseTemplate BlockAll;
	BlockAll.Name = BlockAll_ProfileName;
	BlockAll.CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	BlockAll.ObjectType = ECC_WorldStatic;
	BlockAll.ResponseToChannels.SetAllChannels(ECR_Block);
	AddProfile(BlockAll);
	FCollisionResponseTemplate Pawn;
	Pawn.Name = Pawn_ProfileName;
	Pawn.CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	Pawn.ObjectType = ECC_Pawn;
	Pawn.ResponseToChannels.SetAllChannels(ECR_Block);
	Pawn.ResponseToChannels.SetResponse(ECC_Visibility, ECR_Ignore);
	AddProfile(Pawn);

	TArray<FString> Names;
	GConfig->GetArray(TEXT("Collision"), TEXT("Profiles"), Names, GEngineIni);
	for (const FString& RawName : Names)
	{
		const FString Name = RawName.TrimStartAndEnd();
		const FString Section = FString(TEXT("CollisionProfile.")) + Name;
		FCollisionResponseTemplate Profile;
		Profile.Name = FName(*Name);
		FString Value;
		// A missing key keeps the template's own default silently, while an unknown value keeps it
		// with a warning. Either way the profile is still added.
		if (GConfig->GetString(*Section, TEXT("CollisionEnabled"), Value, GEngineIni)
			&& !ParseCollisionEnabled(Value, Profile.CollisionEnabled))
		{
			UE_LOG(LogCollisionProfile, Warning, TEXT("Collision profile %s: unknown CollisionEnabled %s"), *Name, *Value);
		}
		if (GConfig->GetString(*Section, TEXT("ObjectType"), Value, GEngineIni) && !FindChannel(Value, Profile.ObjectType))
		{
			UE_LOG(LogCollisionProfile, Warning, TEXT("Collision profile %s: unknown object type %s"), *Name, *Value);
		}
		ECollisionResponse Default = ECR_Block;
		if (GConfig->GetString(*Section, TEXT("Default"), Value, GEngineIni) && !ParseResponse(Value, Default))
		{
			UE_LOG(LogCollisionProfile, Warning, TEXT("Collision profile %s: unknown default response %s"), *Name, *Value);
		}
		Profile.ResponseToChannels.SetAllChannels(Default);
		// Responses are layered, the last write winning: the profile's Default, then the channel
		// defaults, then its own Responses. With Default=Ignore and a channel line
		// "GameTraceChannel1,Shot,Overlap", Shot ends as Overlap unless Responses holds
		// "Shot:Block".
		for (const FChannelDefault& ChannelDefault : Defaults)
		{
			Profile.ResponseToChannels.SetResponse(ChannelDefault.Channel, ChannelDefault.Response);
		}
		if (GConfig->GetString(*Section, TEXT("Responses"), Value, GEngineIni))
		{
			TArray<FString> Pairs;
			Value.ParseIntoArray(Pairs, TEXT(","), true);
			for (const FString& Pair : Pairs)
			{
				FString ChannelName, ResponseName;
				ECollisionChannel Channel = ECC_MAX;
				ECollisionResponse Response = ECR_Block;
				// The checks short-circuit from left to right, and a bad pair is dropped alone;
				// the remaining pairs still apply.
				if (!Pair.Split(TEXT(":"), &ChannelName, &ResponseName) || !FindChannel(ChannelName, Channel)
					|| !ParseResponse(ResponseName, Response))
				{
					UE_LOG(LogCollisionProfile, Warning, TEXT("Collision profile %s: response \"%s\" skipped"), *Name, *Pair);
					continue;
				}
				Profile.ResponseToChannels.SetResponse(Channel, Response);
			}
		}
		AddProfile(Profile);
	}
}
