// A component's owner is the first actor up its outer chain, and follows every move of that chain:
// the component's own rename, and a rename of an object between it and the actor.
#include <gtest/gtest.h>

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/ActorComponent.h"

namespace
{
	// A plain object to put between a component and an actor.
	class UOwnerTestHolder : public UObject
	{
		AW_CLASS(UOwnerTestHolder, UObject)
	};
}

TEST(ComponentOwnerTest, TheOwnerFollowsRenamesAnywhereUpTheOuterChain)
{
	AActor* First = NewObject<AActor>();
	AActor* Second = NewObject<AActor>();
	UObject* Holder = NewObject<UOwnerTestHolder>(First);
	UActorComponent* Direct = NewObject<UActorComponent>(First);
	UActorComponent* Held = NewObject<UActorComponent>(Holder);
	UObject* Loose = NewObject<UOwnerTestHolder>();
	UActorComponent* Ownerless = NewObject<UActorComponent>(Loose);

	struct FStep
	{
		const char* What;
		UObject* Moved;
		UObject* NewOuter;
		AActor* DirectOwner;
		AActor* HeldOwner;
	};
	const FStep Steps[] = {
		{"as made", nullptr, nullptr, First, First},
		{"the component moves to another actor", Direct, Second, Second, First},
		{"the holder between component and actor moves", Holder, Second, Second, Second},
		{"the holder leaves every actor", Holder, Loose, Second, nullptr},
		{"the component comes back", Direct, First, First, nullptr},
		{"the holder goes inside a component of an actor", Holder, Direct, First, First},
	};
	for (const FStep& Step : Steps)
	{
		if (Step.Moved)
		{
			ASSERT_TRUE(Step.Moved->Rename(NAME_None, Step.NewOuter)) << Step.What;
		}
		// Asked twice: the kept answer equals the first.
		for (int32 Read = 0; Read < 2; ++Read)
		{
			EXPECT_EQ(Direct->GetOwner(), Step.DirectOwner) << Step.What;
			EXPECT_EQ(Held->GetOwner(), Step.HeldOwner) << Step.What;
			EXPECT_EQ(Ownerless->GetOwner(), nullptr) << Step.What;
		}
	}
	for (UObject* Object : {static_cast<UObject*>(First), static_cast<UObject*>(Second), Loose})
	{
		Object->MarkAsGarbage();
	}
	FObjectSystem::CollectGarbage();
}
