// The effect notifies: the camera shake's delay and boss gate.
#include "SkillTestWorld.h"

#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Platform/EngineEventLog.h"

using namespace AwSkillTest;

namespace
{
	class UTestShake : public ULegacyCameraShake
	{
		AW_CLASS(UTestShake, ULegacyCameraShake)
	};

	class QVEffectNotifiesTest : public FSkillWorld
	{
	};
}

TEST_F(QVEffectNotifiesTest, ACameraShakeWaitsItsIntervalAndABossOnlyShakeIgnoresOthers)
{
	ASkillTestCharacter* Monster = Spawn(99, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Boss = Spawn(99, FVector(300.0, 0.0, 100.0));
	Boss->bBoss = true;
	RunLoads();
	UAN_CameraShake* Notify = NewObject<UAN_CameraShake>();
	Notify->CameraSahke_ = UTestShake::StaticClass();
	struct FCase
	{
		const char* Name;
		ASkillTestCharacter* Caster;
		float Interval;
		bool bBossOnly;
		int32 AtOnce;
		int32 Later;
	};
	const FCase Cases[] = {
		{"at once", Monster, 0.0f, false, 1, 1},
		{"after half a second", Monster, 0.5f, false, 0, 1},
		{"boss only, cast by a monster", Monster, 0.0f, true, 0, 0},
		{"boss only, cast by a boss", Boss, 0.0f, true, 1, 1},
	};
	for (const FCase& Case : Cases)
	{
		FEngineEventLog::Get().Clear();
		Notify->Interval_ = Case.Interval;
		Notify->IsBoss_ = Case.bBossOnly;
		Notify->Notify(Case.Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
		EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("CameraShake.Start")), Case.AtOnce) << Case.Name;
		RunFor(0.6f);
		EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("CameraShake.Start")), Case.Later) << Case.Name;
	}
}
