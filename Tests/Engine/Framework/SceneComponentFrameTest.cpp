// World frames of attached scene components: a chain of turned and scaled parents with a socket,
// read whole and piecewise, and written back through a world location.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Framework/ActorComponent.h"

namespace
{
	// A component with one socket, "Hand": 10 forward and 5 up, turned 90 degrees of yaw.
	class USocketFrameTestComponent : public USceneComponent
	{
		AW_CLASS(USocketFrameTestComponent, USceneComponent)

	public:
		bool GetLocalSocketFrame(FName SocketName, FVector& OutLocation, FRotator& OutRotation) const override
		{
			if (SocketName != FName("Hand"))
			{
				return false;
			}
			OutLocation = FVector(10, 0, 5);
			OutRotation = FRotator(0, 90, 0);
			return true;
		}
	};

	void ExpectNear(const FVector& Actual, const FVector& Expected, const char* What)
	{
		EXPECT_NEAR(Actual.X, Expected.X, 1e-9) << What;
		EXPECT_NEAR(Actual.Y, Expected.Y, 1e-9) << What;
		EXPECT_NEAR(Actual.Z, Expected.Z, 1e-9) << What;
	}
}

TEST(SceneComponentFrameTest, AttachedChainsComposeTheirParentsSocketsAndScales)
{
	USocketFrameTestComponent* Root = NewObject<USocketFrameTestComponent>();
	USceneComponent* Held = NewObject<USceneComponent>();
	USceneComponent* Tip = NewObject<USceneComponent>();
	Root->SetRelativeLocationAndRotation(FVector(100, 0, 0), FRotator(0, 90, 0));
	Root->SetRelativeScale3D(FVector(2, 2, 2));
	ASSERT_TRUE(Held->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform, FName("Hand")));
	Held->SetRelativeLocation(FVector(3, 0, 0));
	ASSERT_TRUE(Tip->AttachToComponent(Held, FAttachmentTransformRules::KeepRelativeTransform));
	Tip->SetRelativeLocation(FVector(1, 0, 0));
	Tip->SetRelativeScale3D(FVector(1, 1, 0.5));

	// The socket hangs at root + yaw 90 of (20, 0, 10) = (100, 20, 10), turned to yaw 180; the
	// held component 3 x 2 further along yaw 180, the tip 1 x 2 beyond it.
	ExpectNear(Held->GetComponentLocation(), FVector(94, 20, 10), "held");
	EXPECT_NEAR(std::abs(Held->GetComponentRotation().Yaw), 180.0, 1e-9);
	ExpectNear(Tip->GetComponentLocation(), FVector(92, 20, 10), "tip");
	ExpectNear(Tip->GetComponentScale(), FVector(2, 2, 1), "tip scale");
	const FTransform Whole = Tip->GetComponentTransform();
	ExpectNear(Whole.GetLocation(), Tip->GetComponentLocation(), "transform location");
	ExpectNear(Whole.GetScale3D(), Tip->GetComponentScale(), "transform scale");
	EXPECT_NEAR(std::abs(Whole.Rotator().Yaw), 180.0, 1e-6);

	// A world location written through the chain reads back, and so does a world rotation.
	Tip->SetWorldLocation(FVector(80, 26, 10));
	ExpectNear(Tip->GetRelativeLocation(), FVector(7, -3, 0), "tip relative");
	ExpectNear(Tip->GetComponentLocation(), FVector(80, 26, 10), "tip again");
	Tip->SetWorldRotation(FRotator(0, 45, 0));
	EXPECT_NEAR(Tip->GetRelativeRotation().Yaw, -135.0, 1e-9);
}
