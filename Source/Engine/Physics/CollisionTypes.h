// Collision vocabulary: channels, responses, the query parameters and the results of traces,
// sweeps and overlaps.
//
// Channels 0..31: the engine's eight (WorldStatic .. Destructible), six engine trace channels and
// eighteen game channels (ECC_GameTraceChannel1 = 14 .. ECC_GameTraceChannel18 = 31); the game
// names its channels in Config/DefaultEngine.ini (UCollisionProfile).
//
// How a query decides what it meets:
// - By channel: a component counts when its collision is enabled for queries, its actor's
//   collision is on, and the effective response is not Ignore. The effective response is the
//   smaller of the component's response to the query channel and the query's own response to the
//   component's object type (FCollisionResponseParams, Block for every type by default). Block
//   gives a blocking hit, Overlap a touch.
// - By object type: a component counts when its object type is in the query's set; single traces
//   report the first such hit as blocking, multi traces and overlaps report every one as a touch.
#pragma once

#include <cstring>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Object/Object.h"

class AActor;
class UPrimitiveComponent;

enum ECollisionChannel : uint8
{
	ECC_WorldStatic = 0,
	ECC_WorldDynamic,
	ECC_Pawn,
	ECC_Visibility,
	ECC_Camera,
	ECC_PhysicsBody,
	ECC_Vehicle,
	ECC_Destructible,
	ECC_EngineTraceChannel1,
	ECC_EngineTraceChannel2,
	ECC_EngineTraceChannel3,
	ECC_EngineTraceChannel4,
	ECC_EngineTraceChannel5,
	ECC_EngineTraceChannel6,
	ECC_GameTraceChannel1,
	ECC_GameTraceChannel2,
	ECC_GameTraceChannel3,
	ECC_GameTraceChannel4,
	ECC_GameTraceChannel5,
	ECC_GameTraceChannel6,
	ECC_GameTraceChannel7,
	ECC_GameTraceChannel8,
	ECC_GameTraceChannel9,
	ECC_GameTraceChannel10,
	ECC_GameTraceChannel11,
	ECC_GameTraceChannel12,
	ECC_GameTraceChannel13,
	ECC_GameTraceChannel14,
	ECC_GameTraceChannel15,
	ECC_GameTraceChannel16,
	ECC_GameTraceChannel17,
	ECC_GameTraceChannel18,
	ECC_MAX,
};

// Ordered: Ignore < Overlap < Block.
enum ECollisionResponse : uint8
{
	ECR_Ignore = 0,
	ECR_Overlap = 1,
	ECR_Block = 2,
	ECR_MAX,
};

namespace ECollisionEnabled
{
	enum Type : uint8
	{
		NoCollision,
		QueryOnly,
		PhysicsOnly,
		QueryAndPhysics,
	};
}

inline bool CollisionEnabledHasQuery(ECollisionEnabled::Type Type)
{
	return Type == ECollisionEnabled::QueryOnly || Type == ECollisionEnabled::QueryAndPhysics;
}

// The object types a query looks for, as a bit per channel.
enum class EObjectTypeQuery : uint8
{
	ObjectTypeQuery1 = 0,
};

// A response to each channel.
struct FCollisionResponseContainer
{
	uint8 EnumArray[ECC_MAX];

	explicit FCollisionResponseContainer(ECollisionResponse Default = ECR_Block) { SetAllChannels(Default); }
	void SetAllChannels(ECollisionResponse Response)
	{
		for (uint8& R : EnumArray)
		{
			R = Response;
		}
	}
	void SetResponse(ECollisionChannel Channel, ECollisionResponse Response)
	{
		if (Channel < ECC_MAX)
		{
			EnumArray[Channel] = Response;
		}
	}
	ECollisionResponse GetResponse(ECollisionChannel Channel) const
	{
		return Channel < ECC_MAX ? ECollisionResponse(EnumArray[Channel]) : ECR_Ignore;
	}
	// The channels (a bit each) answered with at least Minimum: Block for the blocked ones, Overlap
	// for those not ignored. Eight responses at a time: a byte below 128 plus 128 minus the minimum
	// keeps its top bit exactly when the byte is at least the minimum, and the top bits are gathered
	// into one byte; a word holding a byte of 128 or more takes the plain comparison.
	uint32 GetChannelsAtLeast(ECollisionResponse Minimum) const
	{
		static_assert(ECC_MAX <= 32 && ECC_MAX % 8 == 0, "the channels are bits of one word, eight responses a step");
		constexpr uint64 Ones = 0x0101010101010101ull;
		constexpr uint64 Tops = 0x8080808080808080ull;
		const uint8 Least = uint8(Minimum);
		const uint64 Minimums = Ones * uint64(Least);
		uint32 Channels = 0;
		for (int32 I = 0; I < ECC_MAX; I += 8)
		{
			uint64 Word = 0;
			std::memcpy(&Word, EnumArray + I, sizeof(Word));
			if ((Word & Tops) || Least > 128)
			{
				for (int32 J = I; J < I + 8; ++J)
				{
					Channels |= EnumArray[J] >= Least ? 1u << uint32(J) : 0u;
				}
				continue;
			}
			const uint64 AtLeast = (((Word | Tops) - Minimums) & Tops) >> 7;
			Channels |= uint32((AtLeast * 0x0102040810204080ull) >> 56) << uint32(I);
		}
		return Channels;
	}
	// All the responses at once (the floor memo compares a capsule's against its last probe's every
	// frame).
	bool operator==(const FCollisionResponseContainer& O) const { return std::memcmp(EnumArray, O.EnumArray, sizeof(EnumArray)) == 0; }
};

struct FCollisionResponseParams
{
	FCollisionResponseContainer CollisionResponse;
	FCollisionResponseParams() : CollisionResponse(ECR_Block) {}
	explicit FCollisionResponseParams(ECollisionResponse Default) : CollisionResponse(Default) {}
	explicit FCollisionResponseParams(const FCollisionResponseContainer& Container) : CollisionResponse(Container) {}
	static const FCollisionResponseParams DefaultResponseParam;
};

struct FCollisionQueryParams
{
	// A name for logs and statistics ("FloorLineTrace").
	FName TraceTag;
	FName OwnerTag;
	bool bTraceComplex = false;
	// Whether a sweep that starts inside a shape reports it (as a hit at time 0).
	bool bFindInitialOverlaps = true;
	bool bReturnPhysicalMaterial = false;
	bool bIgnoreBlocks = false;
	bool bIgnoreTouches = false;

	FCollisionQueryParams() = default;
	FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr)
		: TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
	{
		AddIgnoredActor(InIgnoreActor);
	}

	void AddIgnoredActor(const AActor* Actor);
	void AddIgnoredActors(const TArray<AActor*>& Actors);
	void AddIgnoredComponent(const UPrimitiveComponent* Component);
	void ClearIgnoredActors() { IgnoredActors.Reset(); IgnoredComponents.Reset(); }
	bool IsIgnored(const AActor* Actor, const UPrimitiveComponent* Component) const;
	const TArray<TWeakObjectPtr<AActor>>& GetIgnoredActors() const { return IgnoredActors; }
	const TArray<TWeakObjectPtr<UPrimitiveComponent>>& GetIgnoredComponents() const { return IgnoredComponents; }

	static const FCollisionQueryParams DefaultQueryParam;

private:
	TArray<TWeakObjectPtr<AActor>> IgnoredActors;
	TArray<TWeakObjectPtr<UPrimitiveComponent>> IgnoredComponents;
};

struct FCollisionObjectQueryParams
{
	enum InitType
	{
		AllObjects,
		AllStaticObjects,
		AllDynamicObjects,
	};

	uint32 ObjectTypesToQuery = 0;

	FCollisionObjectQueryParams() = default;
	explicit FCollisionObjectQueryParams(ECollisionChannel Channel) { AddObjectTypesToQuery(Channel); }
	explicit FCollisionObjectQueryParams(InitType Init);
	explicit FCollisionObjectQueryParams(const TArray<EObjectTypeQuery>& ObjectTypes);
	void AddObjectTypesToQuery(ECollisionChannel Channel) { ObjectTypesToQuery |= 1u << uint32(Channel); }
	void RemoveObjectTypesToQuery(ECollisionChannel Channel) { ObjectTypesToQuery &= ~(1u << uint32(Channel)); }
	bool IsValid() const { return ObjectTypesToQuery != 0; }
	bool Contains(ECollisionChannel Channel) const { return (ObjectTypesToQuery & (1u << uint32(Channel))) != 0; }

	static const FCollisionObjectQueryParams DefaultObjectQueryParam;
};

// The engine's object-type query values are the channels themselves here.
inline EObjectTypeQuery ConvertToObjectType(ECollisionChannel Channel) { return EObjectTypeQuery(uint8(Channel)); }
inline ECollisionChannel ConvertToCollisionChannel(EObjectTypeQuery Type) { return ECollisionChannel(uint8(Type)); }

struct FHitResult
{
	// 0 at the start of the trace, 1 at its end.
	float Time = 1.0f;
	float Distance = 0.0f;
	// Where the moving shape's centre was at the hit (the point reached, for a line).
	FVector Location = FVector::ZeroVector;
	// The point of contact on the hit surface.
	FVector ImpactPoint = FVector::ZeroVector;
	// Against the direction of the moving shape's contact (for a line: the surface normal).
	FVector Normal = FVector::ZeroVector;
	FVector ImpactNormal = FVector::ZeroVector;
	FVector TraceStart = FVector::ZeroVector;
	FVector TraceEnd = FVector::ZeroVector;
	float PenetrationDepth = 0.0f;
	int32 Item = INDEX_NONE;
	FName BoneName;
	FName MyBoneName;
	bool bBlockingHit = false;
	bool bStartPenetrating = false;
	int32 FaceIndex = INDEX_NONE;

	FHitResult() = default;
	explicit FHitResult(float InTime) : Time(InTime) {}
	FHitResult(const FVector& Start, const FVector& End) : TraceStart(Start), TraceEnd(End) {}

	AActor* GetActor() const;
	UPrimitiveComponent* GetComponent() const;
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
	void Reset(float InTime = 1.0f, bool bPreserveTraceData = true);
	void SetActorAndComponent(AActor* InActor, UPrimitiveComponent* InComponent);

	TWeakObjectPtr<AActor> HitActor;
	TWeakObjectPtr<UPrimitiveComponent> Component;
};

struct FOverlapResult
{
	TWeakObjectPtr<AActor> OverlapObjectHandle;
	TWeakObjectPtr<UPrimitiveComponent> Component;
	int32 ItemIndex = INDEX_NONE;
	bool bBlockingHit = false;

	AActor* GetActor() const;
	UPrimitiveComponent* GetComponent() const;
};

// What a component overlaps (see UPrimitiveComponent::GetOverlapInfos).
struct FOverlapInfo
{
	bool bFromSweep = false;
	FHitResult OverlapInfo;
	FOverlapInfo() = default;
	explicit FOverlapInfo(UPrimitiveComponent* InComponent);
	bool operator==(const FOverlapInfo& Other) const { return OverlapInfo.Component == Other.OverlapInfo.Component; }
};
